/*
 * Hands the shared fixed-sheet import dialog the texts, column check and run function of the
 * registration import, so the base class drives the work and Execute only shows it and reports the
 * outcome.
 */
#include "registration/TfrmRegisterLoadIn.h"

#include "registration/RegistrationImport.h"

TfrmRegisterLoadIn::TfrmRegisterLoadIn(QWidget* parent)
    : FixedSheetImportDialog(
          {QStringLiteral("报名信息导入"), QStringLiteral("选择报名数据表"), RegistrationImport::sheetName(),
           QStringLiteral("数据导入完成！"), true, &RegistrationImport::missingColumn,
           [](const Sheet::Table& t, const Import::Progress& p) { return RegistrationImport::run(t, p); }},
          parent)
{
    setObjectName(QStringLiteral("frmRegisterLoadIn"));
}

bool TfrmRegisterLoadIn::Execute(QWidget* parent)
{
    TfrmRegisterLoadIn dlg(parent);
    dlg.exec();
    return dlg.importedAny();
}
