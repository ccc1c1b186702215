#pragma once

class QWidget;

// The system menu's operations on the whole installation, as the main window calls them. Those that
// return true have replaced or deleted data: the program must end.
namespace AdminActions {

// "数据备份": the save dialog, then the archive of DB.
void Backup(QWidget* parent);
// The close button's backup to Bak/<yyyyMMdd>.Pmbk; false (after the message) when it failed and the
// window must stay open.
bool BackupOnClose(QWidget* parent);
// "数据还原": password, archive choice, check, swap.
bool Restore(QWidget* parent);
// "系统重建": password, then the rebuild dialog.
bool Rebuild(QWidget* parent);
// "修改管理密码".
void ChangePassword(QWidget* parent);
// "沙漠" … "绿草": copies skin n's files; false (after the message) when they could not be copied.
bool SwitchSkin(QWidget* parent, int n);
// "设置启动图片".
void ChooseStartupPicture(QWidget* parent);

// Asks for the administrator password: false, silently, when cancelled; false after a message when wrong.
bool AskManagerPassword(QWidget* parent);

} // namespace AdminActions
