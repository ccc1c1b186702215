#pragma once

#include "display/LabelFile.h"

#include <QDialog>
#include <QFont>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// "修改文字（数据）属性": one label of a display template — text with its placeholders, font, colour,
// position, centring, line breaking and shadow.
class TfrmFaceModelEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFaceModelEdit(const TDisplayText& label, QWidget* parent = nullptr);

    // Edits `label`; true (and `label` updated) when confirmed.
    static bool Execute(QWidget* parent, TDisplayText& label);

    // The label as the controls hold it, with Top/Bottom and Left/Right put in order.
    TDisplayText editedLabel() const;

    // The placeholders "插入常用指标" offers, in menu order; the "函数" items separately.
    static QStringList commonIndicatorNames();
    static QStringList functionNames();

    // Inserts "[<name>]" at the caret, or at the start of the text for a function.
    void insertPlaceholder(const QString& name, bool atStart = false);

private:
    void cmdFontClick();
    void cmdColorClick();
    void cmdShadowColorClick();
    void cmdExdParaClick();
    void cmdCalcFieldClick();
    void cmdOKClick();
    void updateTextFont();
    void updateColorSamples();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TDisplayText m_label;
    QFont m_font;
    int m_color = 0;
    int m_shadowColor = 0;

    QLineEdit* EditText = nullptr;
    QPushButton* cmdFont = nullptr;
    QPushButton* cmdColor = nullptr;
    QPushButton* cmdCommon = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QPushButton* cmdExdPara = nullptr;
    QPushButton* cmdCalcField = nullptr;
    QLineEdit* EditLeft = nullptr;
    QLineEdit* EditTop = nullptr;
    QLineEdit* EditRight = nullptr;
    QLineEdit* EditBottom = nullptr;
    QCheckBox* chkHShowCenter = nullptr;
    QCheckBox* chkHAlign = nullptr;
    QCheckBox* chkWorWarp = nullptr;
    QLineEdit* EditWZCount = nullptr;
    QCheckBox* chkShadow = nullptr;
    QLabel* ShadowColorBox = nullptr; // double click chooses the colour
    QPushButton* cmdShadowColor = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
