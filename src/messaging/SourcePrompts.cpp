#include "messaging/SourcePrompts.h"

#include "catalogue/TfrmPubSelect.h"
#include "messaging/ContactSources.h"
#include "widgets/Prompt.h"

namespace SourcePrompts {

bool read(QWidget* parent, bool (*source)(QStringList&), QStringList& out)
{
    QStringList lines;
    if (!source(lines)) {
        Prompt::critical(parent, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    out = lines;
    return true;
}

bool readRegistered(QWidget* parent, bool (*source)(qint64, QStringList&), QStringList& out)
{
    qint64 id = -1;
    QString code;
    QString title;
    if (!TfrmPubSelect::Execute(parent, id, code, title))
        return false;
    QStringList lines;
    if (!source(id, lines)) {
        Prompt::critical(parent, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    out = lines;
    return true;
}

bool readFile(QWidget* parent, QStringList& out)
{
    const QString file =
        Prompt::openFile(parent, QStringLiteral("选择邮件地址文本文件"), QString(), QStringLiteral("文本文件|*.TXT"));
    if (file.isEmpty())
        return false;
    QStringList lines;
    if (!Contacts::fileLines(file, lines)) {
        Prompt::critical(parent, QStringLiteral("读取文件发生错误！"));
        return false;
    }
    out = lines;
    return true;
}

} // namespace SourcePrompts
