/*
 * Imports paddle numbers from a worksheet the clerk chooses. Opening a workbook fills the sheet
 * list, choosing a sheet sets `m_table` and its preview, and the mapping grid then pairs the
 * import's fields with the sheet's columns. `m_table` is the state these steps share: it is null
 * until a usable sheet is selected, and the import refuses to run without it.
 */
#include "registration/TfrmExcelLoadIn.h"

#include "common/AppPaths.h"
#include "imports/MappingGrid.h"
#include "registration/PaddleImport.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmExcelLoadIn::TfrmExcelLoadIn(QWidget* parent) : ImportDialog(parent)
{
    setObjectName(QStringLiteral("frmExcelLoadIn"));
    setWindowTitle(QStringLiteral("Excel数据导入工具"));
    resize(760, 560);
    cmdOpen = namedButton(this, QStringLiteral("选择来源Excel数据"), "cmdOpen");
    cmbTables = named(new QComboBox(this), "cmbTables");
    cmbTables->setEnabled(false);
    cmbTables->setMinimumWidth(160);
    GridMapping = named(new MappingGrid(MappingGrid::Layout::KeyFields, this), "GridMapping");
    GridMapping->setMaximumHeight(140);
    cmdInit = namedButton(this, QStringLiteral("初始化"), "cmdInit");
    cmdImport = namedButton(this, QStringLiteral("导入数据"), "cmdImport");
    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");

    auto* top = new QHBoxLayout;
    top->addWidget(cmdOpen);
    top->addWidget(new QLabel(QStringLiteral("工作表"), this));
    top->addWidget(cmbTables);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdInit);
    buttons->addStretch();
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(m_preview, 1);
    root->addWidget(GridMapping);
    root->addWidget(m_progressPanel);
    root->addLayout(buttons);

    // Runs while `m_table` is still null, so the grid starts with the import's fields and an empty
    // column list.
    cmdInitClick();
    enableImport(false);
    connect(cmdOpen, &QPushButton::clicked, this, &TfrmExcelLoadIn::cmdOpenClick);
    connect(cmbTables, &QComboBox::currentIndexChanged, this, &TfrmExcelLoadIn::cmbTablesChange);
    connect(cmdInit, &QPushButton::clicked, this, &TfrmExcelLoadIn::cmdInitClick);
    connect(cmdImport, &QPushButton::clicked, this, &TfrmExcelLoadIn::cmdImportClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmExcelLoadIn::Execute(QWidget* parent)
{
    TfrmExcelLoadIn dlg(parent);
    dlg.exec();
    return dlg.importedAny();
}

bool TfrmExcelLoadIn::openWorkbook(const QString& path)
{
    Prompt::queueFile(path);
    cmdOpenClick();
    return m_table != nullptr;
}

void TfrmExcelLoadIn::cmdOpenClick()
{
    if (!chooseWorkbook(Arv::appDir()))
        return;
    {
        // Clearing, filling and selecting would each be able to emit currentIndexChanged and load
        // a sheet halfway through. The blocker ends with this scope, and cmbTablesChange is then
        // called once by hand.
        const QSignalBlocker block(cmbTables);
        cmbTables->clear();
        cmbTables->addItems(workbook().sheetNames());
        cmbTables->setEnabled(true);
        cmbTables->setCurrentIndex(0);
    }
    cmbTablesChange();
    enableImport(true);
}

void TfrmExcelLoadIn::enableImport(bool enabled)
{
    SetEnabledWithHint(cmdImport, enabled, QStringLiteral("请先点“选择来源Excel数据”打开工作簿"));
}

void TfrmExcelLoadIn::cmbTablesChange()
{
    m_table = workbook().sheet(cmbTables->currentIndex());
    showPreview(m_table);
    // A sheet without columns is treated like one that could not be read. Setting the pointer to
    // null matters because cmdOpenClick enables the import button afterwards in either case, and
    // cmdImportClick relies on the null test.
    if (!m_table || m_table->columnCount() == 0) {
        m_table = nullptr;
        Prompt::warning(this, QStringLiteral("读取数据表发生错误！\r") + QStringLiteral("工作表中没有数据列"));
    }
    cmdInitClick();
}

void TfrmExcelLoadIn::cmdInitClick()
{
    // Starts again from the import's own mapping, which drops what the clerk assigned by hand.
    // autoMap comes last because it works on the fields and columns set just before.
    GridMapping->setMapping(PaddleImport::mapping());
    GridMapping->setSheetColumns(m_table ? m_table->columns : QStringList());
    GridMapping->autoMap();
}

void TfrmExcelLoadIn::cmdImportClick()
{
    // firstUnmapped gives the position of a field that still lacks a column; a negative result
    // means that none is left.
    if (!m_table || GridMapping->mapping().firstUnmapped() >= 0) {
        Prompt::warning(this, QStringLiteral("请指定数据对应列！"));
        return;
    }
    const Import::Outcome out = runWithProgress(m_table->rowCount(), [this](const Import::Progress& progress) {
        return PaddleImport::run(*m_table, GridMapping->mapping(), progress);
    });
    // Earlier runs count too: if the first run adds 5 paddles and the second adds 0, Execute still
    // returns true.
    m_importedAny = m_importedAny || out.imported > 0;
    finishRun(out, QStringLiteral("导入数据结束，请在基本信息\\号牌管理中查看！"));
    // A second click cannot repeat the run. Choosing another sheet does not enable the button
    // again; opening a workbook does.
    enableImport(false);
}
