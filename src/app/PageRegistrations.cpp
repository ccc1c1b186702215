#include "app/PageRegistrations.h"

#include "app/PageParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PageRegistrations::PageRegistrations(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    setWindowTitle(QStringLiteral("报名管理"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(PageParts::titlePanel(QStringLiteral("PanelTitle3"), QStringLiteral("报名信息维护"), this));

    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(8, 8, 8, 8);
    root->addWidget(body, 1);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("通知书"), body));
    cmbZGQRPrinted =
        PageParts::combo(QStringLiteral("cmbZGQRPrinted"),
                         {QStringLiteral("未打印"), QStringLiteral("已打印"), QStringLiteral("全部")}, 0, body);
    filter->addWidget(cmbZGQRPrinted);
    filter->addSpacing(12);
    filter->addWidget(new QLabel(QStringLiteral("保证金"), body));
    cmbBZJStu = PageParts::combo(QStringLiteral("cmbBZJStu"),
                                 {QStringLiteral("未退"), QStringLiteral("已退"), QStringLiteral("全部")}, -1, body);
    filter->addWidget(cmbBZJStu);
    filter->addStretch(1);
    lay->addLayout(filter);

    DBGridEh6 = PageParts::sheet(QStringLiteral("DBGridEh6"), QStringLiteral("报名信息"), body);
    lay->addWidget(DBGridEh6, 1);

    Panel21 = new QFrame(body);
    Panel21->setObjectName(QStringLiteral("Panel21"));
    auto* p21 = new QHBoxLayout(Panel21);
    p21->setContentsMargins(0, 4, 0, 0);
    const std::pair<const char*, const char*> buttons[] = {{"cmdAddReg", "新增(&A)"},
                                                           {"cmdEditReg", "修改(&E)"},
                                                           {"cmdDelReg", "删除(&D)"},
                                                           {"cmdPrintRegList", "打印列表"},
                                                           {"cmdPrintZGQR", "打印竞买资格确认通知"},
                                                           {"cmdChangeCanBuy", "变更资格"},
                                                           {"cmdBZJBack", "退保证金确认"},
                                                           {"cmdImportReg", "导入报名信息"}};
    for (const auto& [name, caption] : buttons)
        p21->addWidget(PageParts::button(QLatin1String(name), QString::fromUtf8(caption), Panel21));
    p21->addStretch(1);
    lay->addWidget(Panel21);
}
