/*
 * Counts sold lots by one or two keys and shows the result as a table and as a chart.
 * cmdCountClick reads the keys from the radio buttons, loads the rows, remembers the keys and
 * title, fills the grid and calls rebuildChart. The chart is drawn from the grid's rows and not
 * from a new query, so changing its kind, value or look needs no database access. The remembered
 * keys and title describe the table on screen, while the radio buttons may already have moved on.
 */
#include "results/TfrmSaleCount.h"

#include "documents/TfrmPreview.h"
#include "widgets/DataGrid.h"
#include "widgets/ExcelExport.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

using SaleStatistics::Key;

namespace {

const QString kFirstTitle = QStringLiteral("土地成交统计分析图");
// Must differ from the int value of every Key, since both share the ids of the second button
// group.
constexpr int kNoKey = 99; // the id of "不分类" (a button group gives -1 a meaning of its own)

// The order must match the items put into cmbChartType: rebuildChart switches on the combo's
// index.
enum ChartKind
{
    Bars,
    Line,
    Pie
};

// A shaded brush that gives bars and slices depth, for the "3D" look.
QBrush depthBrush(const QColor& base, bool radial)
{
    if (radial) {
        QRadialGradient g(QPointF(0.4, 0.35), 0.8);
        // Object mode maps the coordinates 0 to 1 onto the shape being painted, so the same
        // gradient fits a bar or slice of whatever size.
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, base.lighter(150));
        g.setColorAt(1, base.darker(130));
        return g;
    }
    QLinearGradient g(QPointF(0, 0), QPointF(1, 0));
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(0.45, base);
    g.setColorAt(1, base.darker(160));
    return g;
}

// Category axes need distinct, non-empty names.
QStringList distinctLabels(const QStringList& labels)
{
    QStringList out;
    for (QString l : labels) {
        // A label of spaces only counts as empty too.
        if (l.trimmed().isEmpty())
            l = QStringLiteral("（空）");
        QString candidate = l;
        // Tries numbers from 2 up until the name is free. "A", "A (2)", "A" gives "A", "A (2)", "A
        // (3)", because the third label finds both earlier names taken. The order and number of
        // labels are kept, so index i still belongs to row i.
        for (int n = 2; out.contains(candidate); ++n)
            candidate = l + QStringLiteral(" (%1)").arg(n);
        out << candidate;
    }
    return out;
}

} // namespace

TfrmSaleCount::TfrmSaleCount(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaleCount"));
    setWindowTitle(QStringLiteral("成交统计"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 660);

    LabelTitle = named(new QLabel(QStringLiteral("土地成交统计报表"), this), "LabelTitle");
    LabelTitle->setAlignment(Qt::AlignCenter);
    QFont tf = LabelTitle->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.5);
    tf.setBold(true);
    LabelTitle->setFont(tf);

    cmdCount = namedButton(this, QStringLiteral("统计"), "cmdCount");
    cmdPreview = namedButton(this, QStringLiteral("打印预览"), "cmdPreview");
    cmdExcel = namedButton(this, QStringLiteral("发送Excel"), "cmdExcel");
    cmdClose = namedButton(this, QStringLiteral("关闭(&X)"), "cmdClose");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdCount, cmdPreview, cmdExcel})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // PageControl1 has to exist by now, as both the grid and the page made by buildChartPage take
    // it as parent.
    DBGridEh1 = named(new DataGrid(PageControl1), "DBGridEh1");
    PageControl1->addTab(DBGridEh1, QStringLiteral("统计数据表"));
    PageControl1->addTab(buildChartPage(), QStringLiteral("统计图"));

    auto* top = new QHBoxLayout;
    top->addWidget(buildKeys(), 1);
    top->addLayout(buttons);
    auto* root = new QVBoxLayout(this);
    root->addWidget(LabelTitle);
    root->addLayout(top);
    root->addWidget(PageControl1, 1);

    connect(cmdCount, &QPushButton::clicked, this, [this] { cmdCountClick(); });
    connect(cmdPreview, &QPushButton::clicked, this, &TfrmSaleCount::cmdPreviewClick);
    connect(cmdExcel, &QPushButton::clicked, this, &TfrmSaleCount::cmdExcelClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the report a title before the first count. It has to follow buildKeys, which creates
    // the groups that level1 and level2 read.
    m_title = SaleStatistics::title(level1(), level2());
}

// Builds one row of radio buttons per level. Each button's id in its group is the int value of its
// Key, which is how level1, level2 and setKeys convert between buttons and keys.
QWidget* TfrmSaleCount::buildKeys()
{
    auto* panel = new QWidget(this);
    auto* lay = new QVBoxLayout(panel);
    lay->setContentsMargins(0, 0, 0, 0);
    const auto group = [this, panel, lay](const char* name, const QString& caption, const QList<Key>& keys, bool none) {
        auto* box = named(new QGroupBox(caption, panel), name);
        auto* row = new QHBoxLayout(box);
        // A separate group per level keeps the two choices independent while each stays exclusive.
        auto* buttons = new QButtonGroup(this);
        if (none) {
            auto* b = named(new QRadioButton(QStringLiteral("不分类"), box), "rbNone");
            buttons->addButton(b, kNoKey);
            row->addWidget(b);
        }
        for (Key k : keys) {
            auto* b = new QRadioButton(SaleStatistics::info(k).button, box);
            b->setObjectName(QLatin1String(name) + u'_' + SaleStatistics::info(k).column);
            buttons->addButton(b, int(k));
            row->addWidget(b);
        }
        row->addStretch(1);
        lay->addWidget(box);
        return buttons;
    };
    GroupLevel1 = group("GroupLevel1", QStringLiteral("一级分类"), SaleStatistics::level1Keys(), false);
    GroupLevel2 = group("GroupLevel2", QStringLiteral("二级分类"), SaleStatistics::level2Keys(), true);
    // One button in each group is checked from the start; an exclusive group then keeps one
    // checked, so checkedId() does not return -1.
    GroupLevel1->button(int(Key::Year))->setChecked(true);
    GroupLevel2->button(kNoKey)->setChecked(true);
    return panel;
}

QWidget* TfrmSaleCount::buildChartPage()
{
    auto* page = new QWidget(PageControl1);
    cmbChartType = named(new QComboBox(page), "cmbChartType");
    cmbChartType->addItems({QStringLiteral("柱状对比图"), QStringLiteral("线型趋势图"), QStringLiteral("饼状图")});
    cmbValue = named(new QComboBox(page), "cmbValue");
    // These texts double as column names: rebuildChart looks up the value column by the combo's
    // current text, so the two must stay equal.
    cmbValue->addItems({SaleStatistics::kCount, SaleStatistics::kHammer, SaleStatistics::kFees});
    chk3D = named(new QCheckBox(QStringLiteral("3D"), page), "chk3D");
    chk3D->setChecked(true);
    chkLegend = named(new QCheckBox(QStringLiteral("显示分类"), page), "chkLegend");
    chkLegend->setChecked(true);
    cmdChartPrint = namedButton(page, QStringLiteral("输出到打印机"), "cmdChartPrint");
    cmdChartFile = namedButton(page, QStringLiteral("输出到文件"), "cmdChartFile");

    m_chart = new QChart;
    m_chart->setTitle(kFirstTitle);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    // The view takes ownership of the chart; m_chart is only a pointer to it.
    ChartView = named(new QChartView(m_chart, page), "ChartView");
    ChartView->setRenderHint(QPainter::Antialiasing);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("图形"), page));
    bar->addWidget(cmbChartType);
    bar->addWidget(new QLabel(QStringLiteral("数值"), page));
    bar->addWidget(cmbValue);
    bar->addWidget(chk3D);
    bar->addWidget(chkLegend);
    bar->addStretch(1);
    bar->addWidget(cmdChartPrint);
    bar->addWidget(cmdChartFile);
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(bar);
    lay->addWidget(ChartView, 1);

    // Connected after the combos and boxes have been set up, so setting them up does not trigger a
    // rebuild.
    connect(cmbChartType, &QComboBox::currentIndexChanged, this, &TfrmSaleCount::rebuildChart);
    connect(cmbValue, &QComboBox::currentIndexChanged, this, &TfrmSaleCount::rebuildChart);
    connect(chk3D, &QCheckBox::toggled, this, &TfrmSaleCount::rebuildChart);
    // The legend can be switched without a rebuild. It stays hidden while the chart has no series,
    // whatever the box says.
    connect(chkLegend, &QCheckBox::toggled, this,
            [this](bool on) { m_chart->legend()->setVisible(on && !m_chart->series().isEmpty()); });
    connect(cmdChartPrint, &QPushButton::clicked, this, &TfrmSaleCount::cmdChartPrintClick);
    connect(cmdChartFile, &QPushButton::clicked, this, &TfrmSaleCount::cmdChartFileClick);
    return page;
}

void TfrmSaleCount::Execute(QWidget* parent)
{
    TfrmSaleCount dlg(parent);
    dlg.exec();
}

Key TfrmSaleCount::level1() const
{
    return Key(GroupLevel1->checkedId());
}

std::optional<Key> TfrmSaleCount::level2() const
{
    const int id = GroupLevel2->checkedId();
    return id == kNoKey ? std::nullopt : std::optional<Key>(Key(id));
}

// Only checks the buttons and counts nothing. Both keys must be on offer at their level, because
// button() returns null for an unknown id.
void TfrmSaleCount::setKeys(Key l1, std::optional<Key> l2)
{
    GroupLevel1->button(int(l1))->setChecked(true);
    GroupLevel2->button(l2 ? int(*l2) : kNoKey)->setChecked(true);
}

bool TfrmSaleCount::cmdCountClick()
{
    const Key l1 = level1();
    const std::optional<Key> l2 = level2();
    // Refused before the query runs, so the table, title and chart of the last count stay as they
    // are.
    if (l2 && *l2 == l1) {
        Prompt::warning(this, QStringLiteral("一级分类与二级分类不能相同！"));
        return false;
    }
    // Loaded into a local set first: if the query fails, the previous table and its chart remain
    // and still match each other.
    RowSet rs;
    if (!SaleStatistics::load(l1, l2, rs)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    // Kept apart from the buttons so that a later rebuildChart labels the rows by the keys they
    // were counted with, even if the clerk has since picked others.
    m_countedLevel1 = l1;
    m_countedLevel2 = l2;
    m_title = SaleStatistics::title(l1, l2);
    DBGridEh1->setColumns(SaleStatistics::columns(l1, l2));
    DBGridEh1->setRowSet(std::move(rs));
    // Comes last because it reads the grid's rows and the remembered keys set above.
    rebuildChart();
    return true;
}

// Starts from an empty chart each time: old series and axes go first, then the grid's rows become
// parallel lists of labels and values, and the chosen kind builds its series from them.
void TfrmSaleCount::rebuildChart()
{
    m_chart->removeAllSeries();
    const QList<QAbstractAxis*> axes = m_chart->axes();
    for (QAbstractAxis* a : axes) {
        // Removing an axis hands its ownership back to the caller, so it must be deleted here or
        // it would leak at each rebuild.
        m_chart->removeAxis(a);
        delete a;
    }
    // Nothing has been counted yet: the chart keeps its first title and the legend is hidden.
    if (!DBGridEh1->isLoaded()) {
        m_chart->legend()->setVisible(false);
        return;
    }
    m_chart->setTitle(QString());

    const RowSet& rows = DBGridEh1->model()->rowSet();
    QStringList labels;
    QList<double> values;
    for (int r = 0; r < rows.rowCount(); ++r) {
        labels << SaleStatistics::pointLabel(rows, r, m_countedLevel1, m_countedLevel2);
        const QVariant v = rows.value(r, cmbValue->currentText());
        // A null value is drawn as 0. Others are rounded to two places: 1234.567 becomes 123456.7,
        // then 123457, then 1234.57.
        values << (v.isNull() ? 0.0 : std::round(v.toDouble() * 100) / 100); // the point's value, to "0.00"
    }
    labels = distinctLabels(labels);
    const bool depth = chk3D->isChecked();

    switch (cmbChartType->currentIndex()) {
    case Bars: {
        // One set per row, each with its own colour and legend entry, stacked so that each bar stands
        // alone over its category.
        auto* series = new QStackedBarSeries;
        // Values 5, 7 and 2 give the sets (5, 0, 0), (0, 7, 0) and (0, 0, 2). The zeros keep each
        // set's one real value over its own category.
        for (int i = 0; i < labels.size(); ++i) {
            auto* set = new QBarSet(labels[i]);
            for (int j = 0; j < labels.size(); ++j)
                *set << (i == j ? values[i] : 0.0);
            series->append(set);
        }
        series->setBarWidth(0.6);
        // The series joins the chart before its axes are attached; attaching needs both to belong
        // to the same chart.
        m_chart->addSeries(series);
        auto* x = new QBarCategoryAxis;
        x->append(labels);
        m_chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        auto* y = new QValueAxis;
        y->setLabelFormat(QStringLiteral("%.2f"));
        m_chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        // Widens the range to round tick values, so it has to wait until the axis is attached and
        // has taken its range from the data.
        y->applyNiceNumbers();
        const QList<QBarSet*> sets = series->barSets();
        // Done after addSeries, because the chart's theme gives the sets their colours at that
        // point and the shading is derived from them.
        for (QBarSet* set : sets) {
            if (depth)
                set->setBrush(depthBrush(set->color(), false));
            set->setBorderColor(set->color().darker(140));
        }
        break;
    }
    case Line: {
        auto* series = new QLineSeries;
        series->setName(cmbValue->currentText());
        // Category i sits at position i on a bar category axis, so point i lands above label i.
        for (int i = 0; i < values.size(); ++i)
            series->append(i, values[i]);
        QPen pen(Qt::blue);
        // A line has no surface to shade, so the 3D box only makes it thicker.
        pen.setWidth(depth ? 4 : 2);
        series->setPen(pen);
        series->setPointsVisible(true);
        series->setPointLabelsVisible(true);
        series->setPointLabelsFormat(QStringLiteral("@yPoint"));
        m_chart->addSeries(series);
        auto* x = new QBarCategoryAxis;
        x->append(labels);
        m_chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        auto* y = new QValueAxis;
        y->setLabelFormat(QStringLiteral("%.2f"));
        m_chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        y->applyNiceNumbers();
        break;
    }
    case Pie: {
        auto* series = new QPieSeries;
        for (int i = 0; i < labels.size(); ++i) {
            QPieSlice* slice = series->append(labels[i], values[i]);
            slice->setLabelVisible(true);
        }
        m_chart->addSeries(series);
        const QList<QPieSlice*> slices = series->slices();
        for (QPieSlice* slice : slices) {
            // Adds the amount to the name, so "A" with 12.5 reads "A 12.50".
            slice->setLabel(slice->label() + QStringLiteral(" ") + QString::number(slice->value(), 'f', 2));
            if (depth)
                slice->setBrush(depthBrush(slice->color(), true));
        }
        break;
    }
    default:
        break;
    }
    m_chart->legend()->setVisible(chkLegend->isChecked());
    m_chart->legend()->setAlignment(cmbChartType->currentIndex() == Pie ? Qt::AlignRight : Qt::AlignBottom);
}

void TfrmSaleCount::cmdPreviewClick()
{
    // Passes the title of the last count, not one made from the buttons as they stand now.
    TfrmPreview::PrintDataGrid(this, m_title, DBGridEh1);
}

void TfrmSaleCount::cmdExcelClick()
{
    if (!DBGridEh1->isLoaded()) {
        Prompt::information(this, QStringLiteral("无查询结果！"));
        return;
    }
    ExportGridToExcel(this, m_title, DBGridEh1);
}

bool TfrmSaleCount::printChart(QPrinter* printer)
{
    // Set before the painter starts, since the orientation should not change once printing has
    // begun.
    printer->setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const QRect page = painter.viewport();
    QSize size = ChartView->size();
    // Enlarges or shrinks the view to the largest size that fits the page undistorted. A view of
    // 1000 by 500 on a page of 2000 by 1500 becomes 2000 by 1000, placed at the top left.
    size.scale(page.size(), Qt::KeepAspectRatio);
    ChartView->render(&painter, QRectF(QPointF(0, 0), size), ChartView->rect());
    return painter.end();
}

void TfrmSaleCount::cmdChartPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printChart(&printer))
        Prompt::critical(this, QStringLiteral("打印文档发生错误，请确认打印机可以使用！"));
}

void TfrmSaleCount::cmdChartFileClick()
{
    const QString path =
        Prompt::saveFile(this, QStringLiteral("选择存储位置以及图片文件名称"), QString(),
                         QStringLiteral("PNG 图片|*.png|位图文件|*.bmp|JPEG 图片|*.jpg"), QStringLiteral("png"));
    if (path.isEmpty())
        return;
    // Saves the view as it looks on screen, at its present size. The picture format follows from
    // the file name's suffix.
    if (!ChartView->grab().save(path))
        Prompt::critical(this, QStringLiteral("保存图片文件发生错误！"));
}
