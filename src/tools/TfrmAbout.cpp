/*
 * Builds the about box from the current system parameters and a logo painted in code, then shows
 * it modally. The texts are read once in the constructor, so later parameter changes appear only
 * in a newly opened box. Plain labels have no click signal, so the dialog filters the events of
 * the name and address labels and opens the vendor's site on a left-button release.
 */
#include "tools/TfrmAbout.h"

#include "data/SysParams.h"
#include "platform/Shell.h"
#include "platform/VendorSettings.h"
#include "widgets/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The product's mark: a gold ring with its initial on the blue of the title bar.
QPixmap logo()
{
    // Painted at twice the final size and scaled down at the end, which smooths the edges of the
    // ring and the letter.
    QPixmap pm(144, 144);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x14, 0x45, 0x7C));
    p.drawRoundedRect(QRectF(0, 0, 144, 144), 20, 20);
    p.setPen(QPen(QColor(0xF2, 0xB6, 0x3A), 8));
    p.setBrush(Qt::NoBrush);
    // The 8-pixel pen is centred on the outline, so a ring drawn from 20 to 124 really covers 16
    // to 128 of the 144 pixels.
    p.drawEllipse(QRectF(20, 20, 104, 104));
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The box runs from 16 to 124, so its middle is at 70 and the letter sits 2 pixels above the
    // ring's centre at 72.
    p.drawText(QRectF(20, 16, 104, 108), Qt::AlignCenter, QStringLiteral("A"));
    // The painter has to let go of the pixmap before it is copied and scaled.
    p.end();
    return pm.scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    const SysParams& p = Para::current();
    setWindowTitle(QStringLiteral("关于") + p.EntName);

    imgLogo = named(new QLabel(this), "imgLogo");
    imgLogo->setPixmap(logo());
    lblTitle = named(new QLabel(p.EntName + QStringLiteral("拍卖系统"), this), "lblTitle");
    QFont title = lblTitle->font();
    title.setPixelSize(20);
    title.setBold(true);
    lblTitle->setFont(title);
    lblVersion = named(new QLabel(QStringLiteral("版本 V ") + p.ClientVerExd, this), "lblVersion");
    lblEntName = named(new QLabel(p.EntName, this), "lblEntName");
    lblAddress = named(new QLabel(p.EntAddress, this), "lblAddress");
    lblOther = named(new QLabel(this), "lblOther");
    for (QLabel* link : {lblEntName, lblAddress}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setToolTip(Vendor::siteBase());
        // Without the filter on both labels, eventFilter would never see their clicks.
        link->installEventFilter(this);
    }
    cmdClose = namedButton(this, QStringLiteral("关闭(&X)"), "cmdClose");

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(10);
    text->addWidget(lblEntName);
    text->addWidget(lblAddress);
    text->addWidget(lblOther);
    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(buttons);
    setMinimumWidth(380);

    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, because only a mouse event may be read as QMouseEvent.
    // Returning true keeps the release from the label; other events take the normal path.
    if ((watched == lblEntName || watched == lblAddress) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblLinkClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::lblLinkClick()
{
    OpenInBrowser(Vendor::siteBase());
}

void TfrmAbout::Execute(QWidget* parent)
{
    TfrmAbout dlg(parent);
    dlg.exec();
}
