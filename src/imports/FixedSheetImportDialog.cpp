/*
 * Imports one worksheet of a fixed name, with the texts, the column check and the import itself
 * supplied by Setup. Opening a workbook, by button or by openWorkbook, leads to showSheet, which
 * points m_table at the sheet to import. cmdImportClick needs that pointer, so while it is null it
 * only asks for a file; otherwise it checks the columns and runs the import under the progress
 * panel.
 */
#include "imports/FixedSheetImportDialog.h"

#include "common/AppPaths.h"
#include "imports/PartyImport.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FixedSheetImportDialog::FixedSheetImportDialog(Setup setup, QWidget* parent)
    : ImportDialog(parent), m_setup(std::move(setup))
{
    setWindowTitle(m_setup.caption);
    resize(820, 520);
    cmdOpen = namedButton(this, m_setup.chooseText, "cmdOpen");
    cmdImport = namedButton(this, QStringLiteral("导入(&L)"), "cmdImport");
    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOpen);
    buttons->addStretch();
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->addWidget(m_preview, 1);
    root->addWidget(m_progressPanel);
    root->addLayout(buttons);
    connect(cmdOpen, &QPushButton::clicked, this, &FixedSheetImportDialog::cmdOpenClick);
    connect(cmdImport, &QPushButton::clicked, this, &FixedSheetImportDialog::cmdImportClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void FixedSheetImportDialog::cmdOpenClick()
{
    if (chooseWorkbook(Arv::appPath(QStringLiteral("BasicExcel"))))
        showSheet();
}

bool FixedSheetImportDialog::openWorkbook(const QString& path)
{
    // The path is queued with Prompt, which chooseWorkbook then asks for a file, so both ways of
    // opening share the same code.
    Prompt::queueFile(path);
    return chooseWorkbook(QString()) && showSheet();
}

bool FixedSheetImportDialog::showSheet()
{
    // The pointer is fetched anew after each load because loading replaces the workbook. A null
    // table goes to showPreview too, which empties the grid instead of leaving the previous sheet
    // visible.
    m_table = workbook().sheet(m_setup.sheet);
    showPreview(m_table);
    if (!m_table) {
        Prompt::warning(this, QStringLiteral("读取数据表 [") + m_setup.sheet +
                                  QStringLiteral("] 发生错误，请确认选择的文件是根据我方提供的模板编辑的！\r") +
                                  QStringLiteral("工作簿中没有名为“") + m_setup.sheet + QStringLiteral("”的工作表"));
        return false;
    }
    return true;
}

void FixedSheetImportDialog::cmdImportClick()
{
    if (!m_table) {
        Prompt::warning(this, QStringLiteral("请首先") + m_setup.chooseText + QStringLiteral("！"));
        return;
    }
    if (const QString missing = m_setup.missingColumn(*m_table); !missing.isEmpty()) {
        Prompt::warning(this, PartyImport::missingColumnMessage(missing));
        return;
    }
    const Import::Outcome out = runWithProgress(
        m_table->rowCount(), [this](const Import::Progress& progress) { return m_setup.run(*m_table, progress); });
    // Stays true once set, so a later run that imports nothing does not hide an earlier one from
    // the caller.
    m_importedAny = m_importedAny || out.imported > 0;
    if (out.rejected) {
        // The whole sheet was refused before anything was written; the report says why.
        showReport(out.report);
        // A rejected outcome must carry at least one report line, since constLast needs a
        // non-empty list.
        Prompt::warning(this, out.report.constLast());
        return;
    }
    finishRun(out, m_setup.finishedText);
    if (m_setup.closeWhenDone && !out.cancelled)
        accept();
}
