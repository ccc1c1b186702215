/*
 * Wraps a RegistrationsPage under a title banner and passes openPage() on to it. The constructor
 * also hands the inner page the function that opens its qualification notice. If the parent is a
 * QStackedWidget, the page reopens itself whenever it becomes the current one.
 */
#include "app/PageRegistrations.h"

#include "app/PageParts.h"
#include "documents/TfrmRegZGEnsureEdit.h"
#include "registration/RegistrationsPage.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

PageRegistrations::PageRegistrations(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    setWindowTitle(QStringLiteral("报名管理"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(PageParts::titlePanel(QStringLiteral("PanelTitle3"), QStringLiteral("报名信息维护"), this));
    Registrations = new RegistrationsPage(this);
    root->addWidget(Registrations, 1);

    // Same widgets, not copies: what the main window sets or hides here changes the inner page
    // directly.
    cmbZGQRPrinted = Registrations->cmbZGQRPrinted;
    cmbBZJStu = Registrations->cmbBZJStu;
    Panel21 = Registrations->Panel21;
    DBGridEh6 = Registrations->DBGridEh6;
    Registrations->setNoticeOpener(
        [](QWidget* owner, qint64 registrationId) { OpenQualificationNotice(owner, registrationId, true); });

    // The page is brought up by "竞投登记"; every time it comes to the front it shows the
    // registrations of the deposit filter.
    if (auto* pages = qobject_cast<QStackedWidget*>(parent)) {
        // The signal reports every page switch, hence the check for this page.
        connect(pages, &QStackedWidget::currentChanged, this, [this, pages] {
            if (pages->currentWidget() == this)
                openPage();
        });
    }
}

void PageRegistrations::openPage()
{
    Registrations->openPage();
}
