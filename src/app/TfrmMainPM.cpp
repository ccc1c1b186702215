#include "app/TfrmMainPM.h"

#include "admin/AdminActions.h"
#include "app/BackPicture.h"
#include "app/PageCatalogue.h"
#include "app/PageFloor.h"
#include "app/PageRegistrations.h"
#include "app/PageResults.h"
#include "app/SubsystemLinks.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/Edition.h"
#include "common/GuiUtil.h"
#include "data/SysParams.h"
#include "floor/FloorPage.h"
#include "platform/CursorConfine.h"
#include "platform/PathCase.h"
#include "platform/Screens.h"
#include "platform/Shell.h"
#include "platform/VendorSettings.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

TfrmMainPM::TfrmMainPM(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMainPM"));
    setWindowTitle(QStringLiteral("Arvellin"));
    // ReadyPara renames the application after the house; open windows follow at once.
    FollowDisplayNameInTitles();
    LinkSubsystems(m_link);
    buildLayout();
    buildMenus();
    buildUpdateCheck();
    FormCreate();

    // A sale-day desk runs full screen; the taskbar keeps its 30 pixels.
    const QRect s = Screens::primaryRect();
    if (!s.isEmpty())
        setGeometry(0, 0, s.width(), s.height() - 30);
    else
        resize(kRestoredWidth, kRestoredHeight);
}

TfrmMainPM::~TfrmMainPM() = default;

void TfrmMainPM::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The window takes exactly the geometry it is given (maximise/restore); the pages squeeze.
    root->setSizeConstraint(QLayout::SetNoConstraint);
    root->addWidget(buildTopBar());

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new PageCatalogue(PageControl1);
    TabSheet2 = new PageFloor(m_link, PageControl1);
    TabSheet7 = new PageResults(PageControl1);
    TabSheet3 = new PageRegistrations(PageControl1);
    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet2);
    PageControl1->addWidget(TabSheet7);
    PageControl1->addWidget(TabSheet3);
    root->addWidget(PageControl1, 1);
}

void TfrmMainPM::FormCreate()
{
    // 1. The application folder.
    Arv::appDir();
    // 2.
    showPage(PageEntry);
    // 3, 4. Floor, projection and registration state at rest.
    m_floor = FloorIdleState{};
    m_link.reset();
    // 5.
    TabSheet2->cmb2580Unit->setCurrentIndex(0);
    TabSheet2->cmbDyJJGZ->setCurrentIndex(0);
    // 6.
    m_update.site = Vendor::updateSite();
    m_update.folder = Arv::isRemoteSiteEdition() ? QStringLiteral("PMUpdateFilesYD") : QStringLiteral("PMUpdateFiles");
    // 7.
    loadLook();
    // 8. The pages have no tabs; the bid panel fills its host.
    QSizePolicy bidPanel = TabSheet2->Panel11->sizePolicy(); // keeps its place while hidden
    bidPanel.setHorizontalPolicy(QSizePolicy::Expanding);
    bidPanel.setVerticalPolicy(QSizePolicy::Expanding);
    TabSheet2->Panel11->setSizePolicy(bidPanel);
    // 9.
    const QDateTime now = Clock::now();
    TabSheet7->dtStart->setDate(now.addDays(-30).date());
    TabSheet7->dtEnd->setDate(now.date());
    // 10. Filters start at "全部", the deposit filter at "未退".
    for (QComboBox* c : {TabSheet7->cmbResType, TabSheet7->cmbSaleStu, TabSheet1->cmbResType1, TabSheet1->cmbResStu,
                         TabSheet3->cmbZGQRPrinted})
        c->setCurrentIndex(c->count() - 1);
    TabSheet3->cmbBZJStu->setCurrentIndex(0);
    // 11. Keep the clerk's pointer off the projector screen.
    m_screenRect = Screens::primaryRect();
    m_extendedRect = Screens::extendedRect();
    ConfineCursor(m_screenRect);
    // 12.
    ReadyPara();
    // 13.
    applyEdition();
    // 14.
    cmdPMInputClick();
    // 15.
    const QString basicExcel = Arv::appPath(QStringLiteral("BasicExcel"));
    if (!QDir(basicExcel).exists())
        QDir().mkpath(basicExcel);
}

void TfrmMainPM::loadLook()
{
    // Missing or unreadable files leave the window unskinned; nothing is reported.
    ImageBack->loadPicture(FindPathNoCase(Arv::appPath(QStringLiteral("IMG/MainBack.bmp"))));
    QFile skin(FindPathNoCase(Arv::appPath(QStringLiteral("Img/Skin.Skn"))));
    if (skin.open(QIODevice::ReadOnly)) {
        const QString sheet = QString::fromUtf8(skin.readAll());
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            app->setStyleSheet(QString());
            app->setStyleSheet(sheet);
        }
    }
}

void TfrmMainPM::ReadyPara()
{
    if (!Para::load())
        return;
    const SysParams& p = Para::current();
    TabSheet2->cmdDec->setEnabled(p.CanUseDec);
    if (p.SHowHisPubOnStart != 1)
        TabSheet1->chkIncludeHis->setChecked(false);
    const QString title = p.EntName + QStringLiteral("拍卖管理系统");
    TitleBanner->setText(title);
    setWindowTitle(title);
    QGuiApplication::setApplicationDisplayName(title);
}

void TfrmMainPM::applyEdition()
{
    const auto hide = [this](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (QAction* a = findChild<QAction*>(QLatin1String(n)))
                a->setVisible(false);
        }
    };
    if (Arv::isRemoteSiteEdition()) {
        hide({"N21", "N22", "N23", "N7", "N8", "N9", "N13", "N10"});
        TabSheet1->chkIncludeHis->setChecked(true);
    } else {
        hide({"N35", "N36", "N37"});
    }
}

void TfrmMainPM::FormActivate()
{
    // A remote site only reads data prepared at the head office.
    if (Arv::isRemoteSiteEdition()) {
        TabSheet1->Panel2->hide();
        TabSheet1->Panel5->hide();
        TabSheet3->Panel21->hide();
    }
}

void TfrmMainPM::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

int TfrmMainPM::currentPage() const
{
    return PageControl1->currentIndex();
}

void TfrmMainPM::showPage(int index)
{
    PageControl1->setCurrentIndex(index);
    if (QAbstractButton* b = m_pageButtons->button(index))
        b->setChecked(true);
}

void TfrmMainPM::cmdPMInputClick()
{
    showPage(PageEntry);
    if (!TabSheet1->pubListOpen())
        TabSheet1->ReadyPubList();
}

void TfrmMainPM::ReadyPubList()
{
    TabSheet1->ReadyPubList();
}

void TfrmMainPM::RreadyPubResList(qint64 pubId)
{
    TabSheet1->RreadyPubResList(pubId);
}

QPoint TfrmMainPM::popupPosition(const QWidget* button)
{
    return button->mapToGlobal(QPoint(0, button->height() + 1));
}

void TfrmMainPM::popupFromButton(QMenu* menu, QToolButton* button)
{
    menu->popup(popupPosition(button));
}

void TfrmMainPM::ImageBackMouseDown()
{
    if (QWindow* w = windowHandle())
        w->startSystemMove();
}

void TfrmMainPM::SpeedButton1Click()
{
    showMinimized();
}

void TfrmMainPM::SpeedButton9Click()
{
    const QRect s = Screens::primaryRect();
    if (width() == s.width())
        setGeometry((s.width() - kRestoredWidth) / 2, (s.height() - kRestoredHeight) / 2, kRestoredWidth,
                    kRestoredHeight);
    else
        setGeometry(0, 0, s.width(), s.height() - 30);
    // The paddle cells follow the new size.
    TabSheet2->floor()->ResetGrid();
}

void TfrmMainPM::SpeedButton2Click()
{
    // Ask about a running lot before the backup, so a "No" does not cost a backup.
    if (!confirmCloseWhileRunning())
        return;
    // A failed automatic backup keeps the window open, so the clerk can fix the target and close again.
    if (Para::current().HintAutoBakOnClose == 1 && !AdminActions::BackupOnClose(this))
        return;
    m_closeAsked = true;
    close();
}

void TfrmMainPM::endProgram()
{
    m_closeAsked = true; // the program must end: no question, no backup
    close();
    emit programEndRequested();
}

bool TfrmMainPM::confirmCloseWhileRunning()
{
    return !TabSheet2->floor()->lotRunning() ||
           Prompt::question(this, QStringLiteral("当前拍品正在拍卖中，您确认要退出系统吗？")) == QMessageBox::Yes;
}

void TfrmMainPM::closeEvent(QCloseEvent* event)
{
    if (!m_closeAsked && !confirmCloseWhileRunning()) {
        event->ignore();
        return;
    }
    m_closeAsked = false;
    QWidget::closeEvent(event);
}
