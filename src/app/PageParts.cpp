/*
 * Small factories for the widgets the pages have in common. Each result belongs to the parent
 * passed in and carries an object name; the caller adds it to a layout.
 */
#include "app/PageParts.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QLabel* PageParts::titlePanel(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(objectName);
    l->setProperty("titlePanel", true);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(34);
    QFont f = l->font();
    // The size is relative to the inherited font: 10 points become 12.5.
    f.setPointSizeF(f.pointSizeF() * 1.25);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QComboBox* PageParts::combo(const QString& objectName, const QStringList& items, int index, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->addItems(items);
    // With three items, -1 selects index 2. With an empty list the result is -1, which means no
    // selection.
    c->setCurrentIndex(index < 0 ? c->count() - 1 : index);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

QPushButton* PageParts::button(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setEnabled(false); // the screens behind these buttons come with their pages
    return b;
}

QFrame* PageParts::sheet(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(objectName);
    f->setProperty("sheet", true);
    f->setFrameShape(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(f);
    lay->setContentsMargins(10, 8, 10, 8);
    auto* head = new QLabel(caption, f);
    head->setProperty("sheetCaption", true);
    lay->addWidget(head);
    // The stretch takes the free height and holds the caption at the top.
    lay->addStretch(1);
    return f;
}
