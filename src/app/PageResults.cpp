#include "app/PageResults.h"

#include "app/PageParts.h"
#include "data/LotTypes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QDateEdit* dateEdit(const QString& name, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}
} // namespace

PageResults::PageResults(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet7"));
    setWindowTitle(QStringLiteral("成交结果统计"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(PageParts::titlePanel(QStringLiteral("PanelTitle7"), QStringLiteral("成交结果查询统计"), this));

    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(8, 8, 8, 8);
    root->addWidget(body, 1);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("成交时间"), body));
    dtStart = dateEdit(QStringLiteral("dtStart"), body);
    filter->addWidget(dtStart);
    filter->addWidget(new QLabel(QStringLiteral("至"), body));
    dtEnd = dateEdit(QStringLiteral("dtEnd"), body);
    filter->addWidget(dtEnd);
    filter->addSpacing(12);
    filter->addWidget(new QLabel(QStringLiteral("拍品类型"), body));
    cmbResType = PageParts::combo(QStringLiteral("cmbResType"), LotTypes::filterItems(), 0, body);
    filter->addWidget(cmbResType);
    filter->addSpacing(12);
    filter->addWidget(new QLabel(QStringLiteral("交易结果"), body));
    cmbSaleStu = PageParts::combo(
        QStringLiteral("cmbSaleStu"),
        {QStringLiteral("成交"), QStringLiteral("流拍"), QStringLiteral("放弃成交"), QStringLiteral("全部")}, 0, body);
    filter->addWidget(cmbSaleStu);
    filter->addStretch(1);
    lay->addLayout(filter);

    DBGridEh3 = PageParts::sheet(QStringLiteral("DBGridEh3"), QStringLiteral("成交结果"), body);
    lay->addWidget(DBGridEh3, 1);
}
