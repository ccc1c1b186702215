/*
 * Shows the provinces next to the cities of the current province and returns the chosen pair as
 * one text. ReadyData fills the province grid, whose row change runs loadCities, so the city grid
 * follows the province; the same loadCities re-reads the list after an add, a rename or a delete.
 * Confirming puts the text into m_chosen before the dialog closes, and PickArea reads it from
 * there after an accepted run. City changes go to the Area functions as they are made, and
 * cancelling has no step that takes them back.
 */
#include "registration/TfrmCustAreaSelect.h"

#include "registration/AreaData.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds and connects the controls without reading data. The connections must exist before
// ReadyData runs, because the first province row is what loads the first list of cities.
TfrmCustAreaSelect::TfrmCustAreaSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCustAreaSelect"));
    setWindowTitle(QStringLiteral("全国区县选择"));
    resize(520, 460);

    DBGridProvince = new DataGrid(this);
    DBGridProvince->setObjectName(QStringLiteral("DBGridProvince"));
    // The hidden provinceID stays readable through currentValue; loadCities and cmdAddClick take
    // the province from it.
    DBGridProvince->setColumns({
        ColumnSpec::text(QStringLiteral("provinceID"), QStringLiteral("provinceID")).hide(),
        ColumnSpec::text(QStringLiteral("province"), QStringLiteral("省/市/自治区"), 200),
    });
    DBGridProvince->setKeyField(QStringLiteral("provinceID"));
    DBGridCity = new DataGrid(this);
    DBGridCity->setObjectName(QStringLiteral("DBGridCity"));
    // The hidden ID tells renaming and deleting which city is meant, and locate finds a new city
    // by it.
    DBGridCity->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("city"), QStringLiteral("城市/地区"), 200),
    });
    DBGridCity->setKeyField(QStringLiteral("ID"));
    for (DataGrid* g : {DBGridProvince, DBGridCity})
        g->view()->horizontalHeader()->setStretchLastSection(true);
    auto* grids = new QHBoxLayout;
    grids->addWidget(DBGridProvince, 1);
    grids->addWidget(DBGridCity, 1);

    cmdAdd = namedButton(this, QStringLiteral("添加县市"), "cmdAdd");
    cmdEdit = namedButton(this, QStringLiteral("修改县市"), "cmdEdit");
    cmdDel = namedButton(this, QStringLiteral("删除县市"), "cmdDel");
    cmdOK = namedButton(this, QStringLiteral("确认(&E)"), "cmdOK");
    cmdCancel = namedButton(this, QStringLiteral("取消(&X)"), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDel);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* root = new QVBoxLayout(this);
    root->addLayout(grids, 1);
    root->addLayout(buttons);

    connect(DBGridProvince, &DataGrid::currentRowChanged, this, &TfrmCustAreaSelect::loadCities);
    connect(DBGridCity, &DataGrid::rowActivated, this, &TfrmCustAreaSelect::cmdOKClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCustAreaSelect::cmdOKClick);
    connect(cmdAdd, &QPushButton::clicked, this, &TfrmCustAreaSelect::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmCustAreaSelect::cmdEditClick);
    connect(cmdDel, &QPushButton::clicked, this, &TfrmCustAreaSelect::cmdDelClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A failed read and a cancelled dialog both give an empty text, so the caller has one case to
// handle.
QString TfrmCustAreaSelect::PickArea(QWidget* parent)
{
    TfrmCustAreaSelect dlg(parent);
    if (!dlg.ReadyData())
        return {};
    if (dlg.exec() != QDialog::Accepted)
        return {};
    return dlg.chosenArea();
}

// Reads into a local set first, so a failed read leaves the grids as they were.
bool TfrmCustAreaSelect::ReadyData()
{
    RowSet provinces;
    if (!Area::loadProvinces(provinces)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridProvince->setRowSet(std::move(provinces)); // its row change loads the cities
    return true;
}

// Runs on a province change and directly after each change to the cities. Without a province row,
// or when the read fails, the city grid is emptied, so cities of the former province never stand
// beside another one. No message is shown for either case.
void TfrmCustAreaSelect::loadCities()
{
    RowSet cities;
    const QString province = DBGridProvince->currentValue(QStringLiteral("provinceID")).toString();
    // The row test comes first: with no current row the || skips the query.
    if (DBGridProvince->currentRow() < 0 || !Area::loadCities(province, cities)) {
        DBGridCity->clear();
        return;
    }
    DBGridCity->setRowSet(std::move(cities));
}

// Trims the entry before testing it, so blanks alone count as empty and " abc " arrives as "abc".
// On a cancel `name` is not touched; callers use it only after true.
bool TfrmCustAreaSelect::askCityName(const QString& title, const QString& initial, QString& name)
{
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(title);
    box.setLabelText(QStringLiteral("请输入新的地区名称："));
    box.setTextValue(initial);
    if (box.exec() != QDialog::Accepted)
        return false;
    name = box.textValue().trimmed();
    return !name.isEmpty();
}

void TfrmCustAreaSelect::cmdOKClick()
{
    // Without a city row the dialog stays open, since a province alone is not a complete choice.
    if (DBGridCity->currentRow() < 0)
        return;
    m_chosen = Area::areaText(DBGridProvince->currentValue(QStringLiteral("province")).toString(),
                              DBGridCity->currentValue(QStringLiteral("city")).toString());
    accept();
}

void TfrmCustAreaSelect::cmdAddClick()
{
    if (DBGridProvince->currentRow() < 0)
        return;
    QString name;
    if (!askCityName(QStringLiteral("添加县市"), QString(), name))
        return;
    qint64 id = 0;
    if (!Area::addCity(DBGridProvince->currentValue(QStringLiteral("provinceID")).toString(), name, &id)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return;
    }
    // The new city is in the grid only after the reload, so locate has to come second.
    loadCities();
    DBGridCity->locate(QStringLiteral("ID"), id);
}

void TfrmCustAreaSelect::cmdEditClick()
{
    if (DBGridCity->currentRow() < 0)
        return;
    QString name;
    if (!askCityName(QStringLiteral("修改县市"), DBGridCity->currentValue(QStringLiteral("city")).toString(), name))
        return;
    // The city is addressed by its ID, as the name is the very value that changes.
    if (!Area::renameCity(DBGridCity->currentValue(QStringLiteral("ID")).toLongLong(), name)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return;
    }
    loadCities();
}

void TfrmCustAreaSelect::cmdDelClick()
{
    if (DBGridCity->currentRow() < 0)
        return;
    // An answer other than Yes ends here, before anything is deleted or reloaded.
    if (Prompt::question(this, QStringLiteral("您确认删除选定地区信息吗？")) != QMessageBox::Yes)
        return;
    // A failing delete leaves the row; the reload shows what is there.
    Area::deleteCity(DBGridCity->currentValue(QStringLiteral("ID")).toLongLong());
    loadCities();
}
