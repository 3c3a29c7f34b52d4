// Every field of the game's dialogs is named by the label beside it, offscreen: the label is
// its buddy (so a mnemonic would move the focus there), and the field's accessible name, which
// a screen reader reads on the way in, is the label's text. The templates list the labels
// after their field, or all of them before all the fields, so this catches a pairing by
// template order as surely as a missing one. The about box's pictures are named too.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/KeySet.h"
#include "dialogs/SoundSet.h"
#include "dialogs/SpeedSet.h"
#include "res/DialogTemplates.h"
#include "window/ScoreDialogs.h"
#include "window/zaptile3.h"

namespace {

struct Field {
    win::UINT id;
    const char* label;
};

struct DialogCase {
    const char* caption;
    std::function<std::unique_ptr<platform::TemplateDialog>()> make;
    std::vector<Field> fields;
};

std::vector<const QLabel*> LabelsOf(const QWidget& dialog, const QWidget* field)
{
    std::vector<const QLabel*> labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == field) {
            labels.push_back(label);
        }
    }
    return labels;
}

TEST(FieldLabels, EveryFieldIsNamedByTheLabelBesideIt)
{
    const std::vector<DialogCase> cases{
        {"speed", [] { return std::make_unique<CSpeedSet>(); },
            {{IDC_SPEED, "请输入新速度值（1-20）"}}},
        {"keys", [] { return std::make_unique<CKeySet>(); },
            {{IDC_KEY_LEFT, "左       移"}, {IDC_KEY_RIGHT, "右       移"},
                {IDC_KEY_ROTATE, "旋       转"}, {IDC_KEY_DOWN, "快速下移"}}},
        {"sounds",
            [] {
                return std::make_unique<CSoundSet>(
                    1, CString("a.wav"), CString("b.wav"), CString("c.wav"), CString("d.wav"));
            },
            {{IDC_SOUND_OPER, "操作声音"}, {IDC_SOUND_ADD, "加分声音"},
                {IDC_SOUND_PASS, "过关声音"}, {IDC_SOUND_OVER, "结束声音"}}},
        {"name", [] { return std::make_unique<window::NameDialog>(CString("玩家")); },
            {{IDC_SCORE_NAME, "恭喜！你的成绩进入了前十名。请输入你的名字："}}},
    };
    for (const DialogCase& dialogCase : cases) {
        SCOPED_TRACE(dialogCase.caption);
        const auto dialog = dialogCase.make();
        for (const Field& field : dialogCase.fields) {
            const QString label = QString::fromUtf8(field.label);
            SCOPED_TRACE(field.label);
            QWidget* control = dialog->Control(static_cast<int>(field.id));
            ASSERT_NE(qobject_cast<QLineEdit*>(control), nullptr);
            const auto labels = LabelsOf(*dialog, control);
            ASSERT_EQ(labels.size(), 1u);
            EXPECT_EQ(labels.front()->text(), label);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->text(QAccessible::Name), label);
        }
    }
}

// The about box's two pictures are named for what they show, so that a screen reader does
// not announce two nameless images.
TEST(PictureNames, TheAboutBoxNamesItsIconAndLogo)
{
    CAboutDlg about;
    QStringList names;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
            ASSERT_NE(accessible, nullptr);
            names.push_back(accessible->text(QAccessible::Name));
        }
    }
    names.sort();
    EXPECT_EQ(names.join(QStringLiteral(" | ")).toStdString(), "zaptile3 | zaptile3 开发组");
}

} // namespace
