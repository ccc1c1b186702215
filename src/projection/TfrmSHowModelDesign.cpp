// The template designer: tool bar, page menu, mouse and keys, loading and saving a template; the mouse also
// drags the small display window.

#include "projection/TfrmSHowModel.h"

#include "common/AppPaths.h"
#include "display/DeskPlace.h"
#include "platform/PathCase.h"
#include "projection/LabelLayout.h"
#include "projection/LabelPainter.h"
#include "projection/TfrmFaceModelEdit.h"
#include "projection/TfrmFaceModelList.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolButton>

namespace {

QToolButton* toolButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setObjectName(QLatin1String(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Runs in design mode only, so the widgets, menu and actions made here are null in the display
// modes. Code that both can reach has to check them, as setReadOnly() does.
void TfrmSHowModel::buildDesignTools()
{
    // The tool bar lies over the top of the page, as the page keeps the full window's coordinates.
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAutoFillBackground(true);
    static_cast<QFrame*>(ToolBar1)->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(4);
    row->addWidget(new QLabel(QStringLiteral("模板名称"), ToolBar1));
    EditModelName = new QLineEdit(ToolBar1);
    EditModelName->setObjectName(QStringLiteral("EditModelName"));
    EditModelName->setFixedWidth(180);
    row->addWidget(EditModelName);
    row->addWidget(new QLabel(QStringLiteral("模板类型"), ToolBar1));
    ComboModelType = new QComboBox(ToolBar1);
    ComboModelType->setObjectName(QStringLiteral("ComboModelType"));
    ComboModelType->addItems(TfrmFaceModelList::categoryNames());
    row->addWidget(ComboModelType);
    btnAddText = toolButton(ToolBar1, QStringLiteral("添加文字"), "btnAddText");
    btnSetBack = toolButton(ToolBar1, QStringLiteral("设置背景"), "btnSetBack");
    btnShowPic = toolButton(ToolBar1, QStringLiteral("显示图片"), "btnShowPic");
    btnShowPic->setCheckable(true);
    btnSave = toolButton(ToolBar1, QStringLiteral("保存"), "btnSave");
    btnExit = toolButton(ToolBar1, QStringLiteral("退出"), "btnExit");
    for (QToolButton* b : {btnAddText, btnSetBack, btnShowPic, btnSave, btnExit})
        row->addWidget(b);
    row->addStretch();
    ToolBar1->setGeometry(0, 0, 1024, ToolBar1->sizeHint().height());
    ToolBar1->raise();

    // Only arms the next click: the label is made when the left button is released on the page, in
    // pageMouseRelease().
    connect(btnAddText, &QToolButton::clicked, this, [this] {
        m_addingText = true;
        m_pageView->setCursor(Qt::CrossCursor);
    });
    connect(btnSetBack, &QToolButton::clicked, this, &TfrmSHowModel::chooseBackground);
    // Fires for setChecked() as well as for a click, which is why ReadyData() blocks it while
    // filling the tool bar.
    connect(btnShowPic, &QToolButton::toggled, this, [this](bool on) {
        m_row.includePic = on;
        PanelPic->setVisible(on);
    });
    connect(btnSave, &QToolButton::clicked, this, &TfrmSHowModel::saveAndClose);
    connect(btnExit, &QToolButton::clicked, this, &QDialog::reject);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto add = [this](const QString& caption, const char* name, auto slot) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("删除选定项(Del)"), "mnuDelete", [this] { deleteCurrentLabel(); });
    add(QStringLiteral("全部清除"), "mnuClearAll", [this] { clearAllLabels(); });
    add(QStringLiteral("复制选定项"), "mnuCopy", [this] { copyCurrentLabel(); });
    add(QStringLiteral("统一文本色"), "mnuColor", [this] { unifyColor(); });
    PopupMenu1->addSeparator();
    add(QStringLiteral("左对齐"), "mnuAlignLeft", [this] {
        LabelLayout::alignLeft(m_labels, m_current);
        labelsChanged();
    });
    add(QStringLiteral("顶对齐"), "mnuAlignTop", [this] {
        LabelLayout::alignTop(m_labels, m_current);
        labelsChanged();
    });
    add(QStringLiteral("垂直方向间距等分"), "mnuSpread", [this] {
        LabelLayout::spreadVertically(m_labels);
        labelsChanged();
    });
    PopupMenu1->addSeparator();
    add(QStringLiteral("从其它模板导入"), "mnuImport", [this] { importLabels(); });
    // mnuGrid is read when the entry is clicked, after this assignment is done, and QAction has
    // switched its check mark before it emits triggered. The grid is part of the cached base
    // layer, so that layer has to be rebuilt.
    mnuGrid = add(QStringLiteral("显示对齐网格"), "mnuGrid", [this] {
        m_grid = mnuGrid->isChecked();
        m_baseDirty = true;
        redraw();
    });
    mnuGrid->setCheckable(true);
    add(QStringLiteral("复位图象显示区到初始状态"), "mnuResetPic", [this] { resetPictureArea(); });
    PopupMenu1->addSeparator();
    mnuSaveNoExit = add(QStringLiteral("保存(不退出)"), "mnuSaveNoExit", [this] { SaveData(); });

    auto* saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(saveKey, &QShortcut::activated, this, [this] {
        if (!m_readOnly)
            SaveData();
    });
}

// Hides the ways to save but leaves editing possible; SaveData() refuses in this state whoever
// calls it.
void TfrmSHowModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (btnSave)
        btnSave->setVisible(!readOnly);
    if (mnuSaveNoExit)
        mnuSaveNoExit->setVisible(!readOnly);
}

bool TfrmSHowModel::ReadyData()
{
    if (m_mode != ProjectionMode::Design)
        return false;
    // Everything is read into locals and handed to the members only when all of it succeeded, so a
    // failure leaves the window as it was. A new template (-1) skips the reading and starts empty
    // with the default picture area.
    DisplayTemplateRow row;
    row.picArea = LabelLayout::kDefaultPictureArea;
    QImage background;
    QList<TDisplayText> labels;
    if (m_modelId >= 0) {
        // The designer edits a stored template: the row must be there and its files readable.
        bool found = false;
        if (!DisplayTemplateStore::loadRow(m_modelId, row, found) || !found ||
            DisplayTemplateStore::loadBackground(m_modelId, background) == DisplayTemplateStore::Background::Broken ||
            !DisplayTemplateStore::loadLabels(m_modelId, labels)) {
            Prompt::warning(this, QStringLiteral("读取数据库发生错误！"));
            return false;
        }
    }
    m_row = row;
    m_background = std::move(background);
    m_bgCacheKey.clear();
    m_labels = std::move(labels);
    m_current = -1;
    EditModelName->setText(row.name);
    // A stored type outside the list is pulled to its nearest end: with four entries, 7 becomes 3
    // and -1 becomes 0.
    ComboModelType->setCurrentIndex(qBound(0, row.type, ComboModelType->count() - 1));
    placePictureArea(row.picArea);
    showPicture(m_testPicture, false);
    {
        // With the signal blocked the toggled handler does not run, so the panel is shown or
        // hidden explicitly below. That also covers a value equal to the button's present state,
        // which would send no signal.
        const QSignalBlocker block(btnShowPic);
        btnShowPic->setChecked(row.includePic);
    }
    PanelPic->setVisible(row.includePic);
    m_baseDirty = true;
    redraw();
    return true;
}

bool TfrmSHowModel::SaveData()
{
    if (m_mode != ProjectionMode::Design || m_readOnly)
        return false;
    const QString name = EditModelName->text();
    // Trimming is for the check only: three spaces are refused, while a name with a leading space
    // is stored as typed.
    if (name.trimmed().isEmpty()) {
        Prompt::warning(this, QStringLiteral("请输入模板名称！"));
        EditModelName->setFocus();
        return false;
    }
    DisplayTemplateRow row;
    row.id = m_modelId;
    row.name = name;
    row.type = ComboModelType->currentIndex();
    row.includePic = btnShowPic->isChecked();
    // Stores the area as it was before being shrunk to a picture, not the panel's present size.
    row.picArea = m_pictureBounds;
    const bool ok = DisplayTemplateStore::save(row, m_background, m_labels);
    // A new row that went in stays this window's template, even when a file could not be replaced after it.
    if (ok || row.id != m_modelId) {
        // Example: m_modelId is -1, save() sets row.id to 12 and then returns false. Taking over
        // 12 makes the next save carry that id instead of -1, and the warning below is still
        // shown.
        m_modelId = row.id;
        m_saved = true;
    }
    if (!ok) {
        Prompt::warning(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    return true;
}

void TfrmSHowModel::saveAndClose()
{
    if (SaveData())
        accept();
}

void TfrmSHowModel::setCurrentLabel(int index)
{
    // With three labels, 0 to 2 are accepted; 3 or a negative index means no current label.
    m_current = index >= 0 && index < m_labels.size() ? index : -1;
}

// Call this after an edit to m_labels. It only drops an index past the end; one that still fits
// but now means another label must be reset by the caller, as deleteCurrentLabel() does.
void TfrmSHowModel::labelsChanged()
{
    if (m_current >= m_labels.size())
        m_current = -1;
    redraw(true);
}

// The small window has no frame: the clerk drags it by its page (or the results title) and it opens
// there next time.
void TfrmSHowModel::beginWindowDrag(const QPoint& globalPos)
{
    m_pressed = true;
    m_dragging = false;
    // Screen coordinates are used because page coordinates would shift with the moving window.
    // m_dragPos holds the window's corner here, but the mouse position in the designer.
    m_pressPos = globalPos;
    m_dragPos = pos();
}

void TfrmSHowModel::dragWindowTo(const QPoint& globalPos)
{
    // Measured from the press, not from the last move. With a start distance of 10, going from
    // (500, 300) to (505, 303) gives 8 and still counts as a click; (507, 304) gives 11 and shifts
    // a window from (900, 0) to (907, 4). Once dragging, shorter distances count too, so the
    // window can be brought back.
    const QPoint delta = globalPos - m_pressPos;
    if (!m_pressed || (!m_dragging && delta.manhattanLength() < QApplication::startDragDistance()))
        return;
    m_dragging = true;
    m_dragTarget = m_dragPos + delta;
    move(m_dragTarget);
}

bool TfrmSHowModel::endWindowDrag()
{
    const bool dragged = m_dragging;
    m_pressed = m_dragging = false;
    if (dragged) // where it was put; the window system may report the move a little later
        Desk::rememberSmallProjectionPos(m_dragTarget);
    return dragged;
}

void TfrmSHowModel::pageMousePress(QMouseEvent* event)
{
    if (m_mode == ProjectionMode::SmallWindow) {
        if (event->button() == Qt::LeftButton)
            beginWindowDrag(event->globalPosition().toPoint());
        return;
    }
    if (m_mode != ProjectionMode::Design || event->button() == Qt::RightButton)
        return;
    // A press picks the current label; Selected changes on release. A press beside the labels
    // keeps the old one, so a drag from there still moves it. A right press has returned above, so
    // the menu acts on the label picked before.
    const int hit = LabelLayout::labelAt(m_labels, event->position().toPoint());
    if (hit >= 0)
        m_current = hit;
    m_pressed = event->button() == Qt::LeftButton;
    m_dragging = false;
    m_pressPos = m_dragPos = event->position().toPoint();
}

void TfrmSHowModel::pageMouseMove(QMouseEvent* event)
{
    if (m_mode == ProjectionMode::SmallWindow) {
        dragWindowTo(event->globalPosition().toPoint());
        return;
    }
    if (!m_pressed || m_addingText || m_current < 0 || (event->modifiers() & Qt::ControlModifier))
        return;
    const QPoint pos = event->position().toPoint();
    if (!m_dragging && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // Only the mouse position is noted; the label keeps its coordinates until the release.
    m_dragPos = pos;
    m_pageView->update();
}

void TfrmSHowModel::pageMouseRelease(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_mode == ProjectionMode::SmallWindow) {
        // endWindowDrag() stands first in the condition because it must run for a release of
        // whichever button, to clear the drag flags.
        if (!endWindowDrag() && event->button() != Qt::RightButton)
            askToLeave();
        return;
    }
    if (m_mode != ProjectionMode::Design)
        return;
    m_pressed = false;
    if (m_addingText && event->button() == Qt::LeftButton) {
        m_addingText = false;
        m_pageView->unsetCursor();
        if (m_current >= 0 && m_current < m_labels.size())
            m_labels[m_current].Selected = false;
        TDisplayText label = LabelLayout::newTextLabel(pos.x(), pos.y());
        label.Selected = true;
        m_labels.append(label);
        m_current = int(m_labels.size()) - 1;
        labelsChanged();
        return;
    }
    if (m_dragging) {
        m_dragging = false;
        if (m_current >= 0 && m_current < m_labels.size()) {
            // All four edges move by the same distance, so the size stays: Left 100 and Right 180
            // dragged by 30 become 130 and 210. Only the current label moves, even if several are
            // selected.
            const QPoint d = pos - m_pressPos;
            TDisplayText& l = m_labels[m_current];
            l.Left += d.x();
            l.Top += d.y();
            l.Right += d.x();
            l.Bottom += d.y();
        }
        labelsChanged();
        m_pageView->update();
        return;
    }
    if (event->button() == Qt::RightButton)
        return;
    // Without Ctrl the other labels are deselected and the hit one is then toggled, so with A and
    // B selected a plain click on A leaves none. A plain click on empty page has a hit of -1 and
    // deselects them all; with Ctrl it changes no selection.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int hit = LabelLayout::labelAt(m_labels, pos);
    if (!ctrl) {
        for (int i = 0; i < m_labels.size(); ++i) {
            if (i != hit)
                m_labels[i].Selected = false;
        }
    }
    if (hit >= 0)
        m_labels[hit].Selected = !m_labels[hit].Selected;
    labelsChanged();
}

void TfrmSHowModel::pageDoubleClick()
{
    if (m_mode == ProjectionMode::Design)
        editCurrentLabel();
}

void TfrmSHowModel::editCurrentLabel()
{
    if (m_current < 0 || m_current >= m_labels.size())
        return;
    // Works on a copy, so leaving the dialog without accepting keeps the list untouched.
    TDisplayText edited = m_labels.at(m_current);
    if (!TfrmFaceModelEdit::Execute(this, edited))
        return;
    m_labels[m_current] = edited;
    labelsChanged();
}

void TfrmSHowModel::pageMenu(const QPoint& globalPos)
{
    PopupMenu1->popup(globalPos);
}

void TfrmSHowModel::deleteCurrentLabel()
{
    if (m_current < 0 || m_current >= m_labels.size())
        return;
    m_labels.removeAt(m_current);
    // Removal moves the following labels down by one, so the old index would now name the next
    // label.
    m_current = -1;
    labelsChanged();
}

void TfrmSHowModel::clearAllLabels()
{
    if (Prompt::question(this, QStringLiteral("您确认清除全部项吗？")) != QMessageBox::Yes)
        return;
    m_labels.clear();
    m_current = -1;
    labelsChanged();
}

void TfrmSHowModel::copyCurrentLabel()
{
    if (LabelLayout::copyLabel(m_labels, m_current) >= 0)
        labelsChanged();
}

void TfrmSHowModel::unifyColor()
{
    if (m_current < 0 || m_current >= m_labels.size()) {
        Prompt::information(this, QStringLiteral("没有选择项目！"));
        return;
    }
    bool ok = false;
    // The dialog starts with the current label's colour, but the choice goes to the selected
    // labels. The two can differ, as a second plain click deselects a label that stays current.
    const QColor c = Prompt::color(this, LabelPainter::windowsColor(m_labels.at(m_current).FontColor), &ok);
    if (!ok || !c.isValid())
        return;
    LabelLayout::setSelectedColor(m_labels, LabelPainter::windowsColorValue(c));
    labelsChanged();
}

void TfrmSHowModel::importLabels()
{
    qint64 id = -1;
    if (!TfrmFaceModelList::PickAny(this, id) || id < 0)
        return;
    // A separate list keeps the present labels untouched if reading fails. Only labels are taken
    // over; the background and picture area of the other template are not read.
    QList<TDisplayText> imported;
    if (!DisplayTemplateStore::loadLabels(id, imported)) {
        Prompt::warning(this, QStringLiteral("读取数据库发生错误！"));
        return;
    }
    LabelLayout::appendLabels(m_labels, imported);
    labelsChanged();
}
