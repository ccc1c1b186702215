#include "catalogue/TfrmPPLoadIn.h"

#include "catalogue/CatalogueLinks.h"
#include "catalogue/LotEditorData.h"
#include "catalogue/LotRules.h"
#include "common/AppPaths.h"
#include "data/LotTypes.h"
#include "imports/MappingGrid.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TfrmPPLoadIn::TfrmPPLoadIn(qint64 pubId, QWidget* parent) : ImportDialog(parent), m_pubId(pubId)
{
    setObjectName(QStringLiteral("frmPPLoadIn"));
    setWindowTitle(QStringLiteral("拍品导入"));
    resize(1000, 720);

    cmbResType = named(new QComboBox(this), "cmbResType");
    cmbResType->addItems(LotTypes::names(LotTypes::Labels::Full));
    cmbResType->setCurrentIndex(5);

    auto templateBox = [this](const char* name, int modelType, qint64& id) {
        auto* box = named(new QLineEdit(this), name);
        box->setReadOnly(true);
        // A tool button sizes itself to the ellipsis; a 28 px push button showed only a dot.
        auto* pick = new QToolButton(this);
        pick->setText(QStringLiteral("…"));
        pick->setObjectName(QLatin1String(name) + QStringLiteral("Pick"));
        connect(pick, &QToolButton::clicked, this, [this, modelType, &id, box] { pickTemplate(modelType, id, box); });
        return std::pair{box, pick};
    };
    auto [jj, jjPick] = templateBox("EditJJModelName", 5, m_jjModelId);
    auto [cj, cjPick] = templateBox("EditCJModelName", 7, m_cjModelId);
    auto [lp, lpPick] = templateBox("EditLPModelName", 6, m_lpModelId);
    EditJJModelName = jj;
    EditCJModelName = cj;
    EditLPModelName = lp;

    cmdOpen = namedButton(this, QStringLiteral("选择拍品数据表"), "cmdOpen");
    cmbTables = named(new QComboBox(this), "cmbTables");
    cmbTables->setEnabled(false);
    cmbTables->setMinimumWidth(180);

    GridBasic = named(new MappingGrid(MappingGrid::Layout::KeyFields, this), "GridBasic");
    GridIndicators = named(new MappingGrid(MappingGrid::Layout::Indicators, this), "GridIndicators");
    cmdImport = namedButton(this, QStringLiteral("导入(&L)"), "cmdImport");
    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("(1) 拍品类型"), this), 0, 0);
    top->addWidget(cmbResType, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("(2) 竞价模板"), this), 0, 2);
    top->addWidget(jj, 0, 3);
    top->addWidget(jjPick, 0, 4);
    top->addWidget(new QLabel(QStringLiteral("成交模板"), this), 0, 5);
    top->addWidget(cj, 0, 6);
    top->addWidget(cjPick, 0, 7);
    top->addWidget(new QLabel(QStringLiteral("流拍模板"), this), 0, 8);
    top->addWidget(lp, 0, 9);
    top->addWidget(lpPick, 0, 10);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(new QLabel(QStringLiteral("(3)"), this));
    sheetRow->addWidget(cmdOpen);
    sheetRow->addWidget(new QLabel(QStringLiteral("(4) Excel文件所包含表名称"), this));
    sheetRow->addWidget(cmbTables);
    sheetRow->addStretch();

    auto* basicBox = new QGroupBox(QStringLiteral("(5) 拍品基本数据列对应关系设定"), this);
    (new QVBoxLayout(basicBox))->addWidget(GridBasic);
    auto* paraBox = new QGroupBox(QStringLiteral("(6) 按拍品类型扩展数据列对应关系设定"), this);
    (new QVBoxLayout(paraBox))->addWidget(GridIndicators);
    auto* grids = new QHBoxLayout;
    grids->addWidget(basicBox, 3);
    grids->addWidget(paraBox, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("(7)"), this));
    buttons->addWidget(cmdImport);
    buttons->addStretch();
    buttons->addWidget(cmdExit);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(sheetRow);
    root->addWidget(m_preview, 3);
    root->addLayout(grids, 4);
    root->addWidget(m_progressPanel);
    root->addLayout(buttons);

    // The announcement's own templates are proposed, as the lot editor does.
    LotRecord defaults;
    if (LotEditor::applyDefaultTemplates(pubId, defaults)) {
        m_jjModelId = defaults.jjModelId;
        m_cjModelId = defaults.cjModelId;
        m_lpModelId = defaults.lpModelId;
        EditJJModelName->setText(defaults.jjModelName);
        EditCJModelName->setText(defaults.cjModelName);
        EditLPModelName->setText(defaults.lpModelName);
    }
    rebuildMappings();

    connect(cmbResType, &QComboBox::currentIndexChanged, this, &TfrmPPLoadIn::cmbResTypeChange);
    connect(cmbTables, &QComboBox::currentIndexChanged, this, &TfrmPPLoadIn::cmbTablesChange);
    connect(cmdOpen, &QPushButton::clicked, this, &TfrmPPLoadIn::cmdOpenClick);
    connect(cmdImport, &QPushButton::clicked, this, &TfrmPPLoadIn::cmdImportClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmPPLoadIn::Execute(QWidget* parent, qint64 pubId)
{
    TfrmPPLoadIn dlg(pubId, parent);
    dlg.exec();
    return dlg.importedAny();
}

bool TfrmPPLoadIn::openWorkbook(const QString& path)
{
    Prompt::queueFile(path);
    cmdOpenClick();
    return m_table != nullptr;
}

void TfrmPPLoadIn::pickTemplate(int modelType, qint64& id, QLineEdit* box)
{
    qint64 chosen = -1;
    QString name;
    const auto& pick = catalogueLinks().pickDisplayTemplate;
    if (pick && pick(this, modelType, chosen, name)) {
        id = chosen;
        box->setText(name);
    }
}

void TfrmPPLoadIn::cmdOpenClick()
{
    if (!chooseWorkbook(Arv::appPath(QStringLiteral("BasicExcel"))))
        return;
    m_table = nullptr;
    {
        const QSignalBlocker block(cmbTables);
        cmbTables->clear();
        cmbTables->addItems(workbook().sheetNames());
        cmbTables->setEnabled(true);
        cmbTables->setCurrentIndex(0);
    }
    m_table = workbook().sheet(0);
    showPreview(m_table);
    if (!m_table || m_table->columnCount() == 0) {
        m_table = nullptr;
        Prompt::warning(this,
                        QStringLiteral("读取数据表 [拍品表] 发生错误，请确认选择的文件是根据我方提供的模板编辑的！\r") +
                            QStringLiteral("工作簿中没有可读的工作表"));
    }
    m_pictures = LotImport::findPictures(QFileInfo(workbook().path()).absolutePath());
    rebuildMappings();
}

void TfrmPPLoadIn::cmbTablesChange()
{
    m_table = workbook().sheet(cmbTables->currentIndex());
    showPreview(m_table);
    if (!m_table || m_table->columnCount() == 0) {
        m_table = nullptr;
        Prompt::warning(this, QStringLiteral("读取数据表发生错误！\r") + QStringLiteral("工作表中没有数据列"));
    } else {
        // Another sheet's wide columns come down to 100 pixels.
        for (int c = 0; c < m_table->columnCount(); ++c)
            if (m_preview->columnWidth(c) > 100)
                m_preview->view()->setColumnWidth(c, 100);
    }
    rebuildMappings();
}

void TfrmPPLoadIn::cmbResTypeChange()
{
    rebuildMappings();
}

void TfrmPPLoadIn::rebuildMappings()
{
    ColumnMapping indicators;
    if (!LotImport::indicatorMapping(cmbResType->currentIndex(), indicators))
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
    const QStringList columns = m_table ? m_table->columns : QStringList();
    GridBasic->setMapping(LotImport::basicMapping());
    GridIndicators->setMapping(indicators);
    GridBasic->setSheetColumns(columns);
    GridIndicators->setSheetColumns(columns);
    GridBasic->autoMap();
    GridIndicators->autoMap();
}

void TfrmPPLoadIn::cmdImportClick()
{
    if (!m_table) {
        Prompt::warning(this, QStringLiteral("请选择要导入的拍品数据表！"));
        return;
    }
    if (cmbResType->currentIndex() < 0) {
        Prompt::warning(this, QStringLiteral("请首先选择拍品类型，以便软件进行资料对应！"));
        return;
    }
    if (m_jjModelId < 0) {
        Prompt::warning(this, QStringLiteral("请选择用于交易的竞价模板！"));
        return;
    }
    if (m_cjModelId < 0) {
        Prompt::warning(this, QStringLiteral("请选择用于成交的竞价模板！"));
        return;
    }
    if (m_lpModelId < 0) {
        Prompt::warning(this, QStringLiteral("请选择用于流拍的竞价模板！"));
        return;
    }
    if (const QString message = LotImport::mappingMessage(GridBasic->mapping()); !message.isEmpty()) {
        Prompt::warning(this, message);
        return;
    }
    LotImport::Options options;
    options.pubId = m_pubId;
    options.resType = cmbResType->currentIndex();
    options.jjModelId = m_jjModelId;
    options.cjModelId = m_cjModelId;
    options.lpModelId = m_lpModelId;
    options.pictures = m_pictures;
    const Import::Outcome out = runWithProgress(m_table->rowCount(), [&](const Import::Progress& progress) {
        return LotImport::run(*m_table, GridBasic->mapping(), GridIndicators->mapping(), options, progress);
    });
    m_importedAny = m_importedAny || out.imported > 0;
    finishRun(out, QStringLiteral("数据导入完成！"));
}
