/*
 * Configures the shared sheet-import dialog for consignors: the base class receives the captions,
 * the sheet name and two callbacks, one checking columns and one running the import, both using
 * the same PartyImport::consignors() description.
 */
#include "catalogue/TfrmWTRLoadIn.h"

#include "imports/PartyImport.h"

TfrmWTRLoadIn::TfrmWTRLoadIn(QWidget* parent)
    : FixedSheetImportDialog(
          {QStringLiteral("提供方/委托人信息导入"), QStringLiteral("选择委托人数据表"), PartyImport::consignors().sheet,
           QStringLiteral("数据导入完成！"), false,
           [](const Sheet::Table& t) { return PartyImport::missingColumn(t, PartyImport::consignors()); },
           [](const Sheet::Table& t, const Import::Progress& p) {
               return PartyImport::run(t, PartyImport::consignors(), p);
           }},
          parent)
{
    setObjectName(QStringLiteral("frmWTRLoadIn"));
}

bool TfrmWTRLoadIn::Execute(QWidget* parent)
{
    // The dialog result is ignored; importedAny() is what tells the caller whether rows came in.
    TfrmWTRLoadIn dlg(parent);
    dlg.exec();
    return dlg.importedAny();
}
