/*
 * Configures the shared fixed-sheet import for bidders: the constructor passes the texts, the
 * sheet name and two callbacks, one looking for a missing column and one running the import, and
 * Execute shows the dialog modally.
 */
#include "registration/TfrmJMRLoadIn.h"

#include "imports/PartyImport.h"

TfrmJMRLoadIn::TfrmJMRLoadIn(QWidget* parent)
    : FixedSheetImportDialog(
          {QStringLiteral("竞买人信息导入"), QStringLiteral("选择竞买人数据表"), PartyImport::bidders().sheet,
           QStringLiteral("数据导入完成！"), false,
           [](const Sheet::Table& t) { return PartyImport::missingColumn(t, PartyImport::bidders()); },
           [](const Sheet::Table& t, const Import::Progress& p) {
               return PartyImport::run(t, PartyImport::bidders(), p);
           }},
          parent)
{
    setObjectName(QStringLiteral("frmJMRLoadIn"));
}

bool TfrmJMRLoadIn::Execute(QWidget* parent)
{
    TfrmJMRLoadIn dlg(parent);
    dlg.exec();
    return dlg.importedAny();
}
