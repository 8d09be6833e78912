/*
 * Checks how dialog templates are read from JSON and how a live dialog hands out its controls. The
 * program's own templates, embedded as resources, must all parse; a small literal one is compared
 * value by value, and a table of broken ones must each give no template and one exact message. The
 * last test creates a real dialog from template 133 and asks for controls it cannot supply, which
 * has to end the process, so those calls run in child processes.
 */
#include "tests/support/QtPrinters.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Dialog.h"
#include "toolkit/Resources.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Gives an empty array when the resource cannot be opened, so a missing file shows up as a failed
// parse in the caller.
QByteArray ReadResource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DialogTemplates, EveryTemplateOfTheProgramLoads) {
    const QStringList names = QDir(QStringLiteral(":/dialogs")).entryList(QDir::Files);
    // The order matters in this comparison; entryList sorts by name unless told otherwise. A
    // template added to or removed from the resources has to be changed here too.
    EXPECT_EQ(names, (QStringList{"100.json", "102.json", "103.json", "130.json", "131.json",
                                  "133.json", "135.json"}));
    for (const QString& name : names) {
        QString error;
        const std::optional<DialogTemplate> t =
            ParseDialogTemplate(ReadResource(":/dialogs/" + name), name, error);
        // Success means both a value and an untouched error text, so a template that loads with a
        // complaint fails as well.
        EXPECT_TRUE(t.has_value()) << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

TEST(DialogTemplates, ReadsEveryFieldOfAControl) {
    QString error;
    // The numbers in "size" and "rect" all differ, so swapped values would be noticed: [1, 2, 30,
    // 8] is x, y, width and height, as in QRect's constructor.
    const std::optional<DialogTemplate> t = ParseDialogTemplate(R"({
        "caption": "Box", "size": [100, 50], "pointSize": 9, "menu": 129,
        "styles": ["popup", "minimizebox"],
        "controls": [{"id": 1004, "kind": "static", "text": "Hi", "rect": [1, 2, 30, 8],
                      "styles": ["noprefix", "vscroll"]}]})",
                                                                "box", error);
    ASSERT_TRUE(t.has_value()) << error.toStdString();
    EXPECT_EQ(t->caption, "Box");
    EXPECT_EQ(t->size, QSize(100, 50));
    EXPECT_EQ(t->pointSize, 9);
    EXPECT_EQ(t->menuId, 129);
    EXPECT_EQ(t->styles, Styles(Style::Popup) | Style::MinimizeBox);
    // Stops the test on a wrong count, because the lines below index the first control.
    ASSERT_EQ(t->controls.size(), 1u);
    EXPECT_EQ(t->controls[0].id, 1004);
    EXPECT_EQ(t->controls[0].kind, ControlKind::Static);
    EXPECT_EQ(t->controls[0].text, "Hi");
    EXPECT_EQ(t->controls[0].rect, QRect(1, 2, 30, 8));
    EXPECT_EQ(t->controls[0].styles, Styles(Style::NoPrefix) | Style::VScroll);
}

struct BrokenTemplate {
    const char* name;
    const char* json;
    // The whole message, compared for equality, so rewording a parser error means changing it
    // here.
    const char* error;
};

class BrokenTemplates : public ::testing::TestWithParam<BrokenTemplate> {};

// Runs once per entry of the table below. The name "broken" passed to the parser is what the
// expected messages repeat after "template".
TEST_P(BrokenTemplates, AreRejectedNamingTemplateAndControl) {
    QString error;
    EXPECT_FALSE(ParseDialogTemplate(GetParam().json, "broken", error).has_value());
    EXPECT_EQ(error.toStdString(), GetParam().error);
}

// Messages count controls from 0 and add the id once it is known. In ShortRect the first control
// is valid, even with id -1, so the error names control 1 (id 7); in MissingId there is no id to
// show, and the position stands alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplates,
    ::testing::Values(
        BrokenTemplate{"MisspelledControlStyle", R"({"caption": "", "size": [1, 1], "controls": [
            {"id": 1, "kind": "edit", "rect": [0, 0, 1, 1], "styles": ["tabstp"]}]})",
                       R"(template broken, control 0 (id 1): unknown style "tabstp")"},
        BrokenTemplate{"MisspelledWindowStyle",
                       R"({"caption": "", "size": [1, 1], "styles": ["popup", "sysmenus"],
            "controls": []})",
                       R"(template broken: unknown style "sysmenus")"},
        BrokenTemplate{"ShortRect", R"({"caption": "", "size": [1, 1], "controls": [
            {"id": -1, "kind": "static", "rect": [0, 0, 1, 1]},
            {"id": 7, "kind": "edit", "rect": [0, 0, 1]}]})",
                       R"(template broken, control 1 (id 7): "rect" is not 4 whole numbers)"},
        BrokenTemplate{"MissingRect", R"({"caption": "", "size": [1, 1], "controls": [
            {"id": 7, "kind": "edit"}]})",
                       R"(template broken, control 0 (id 7): missing "rect")"},
        BrokenTemplate{"MissingId", R"({"caption": "", "size": [1, 1], "controls": [
            {"kind": "edit", "rect": [0, 0, 1, 1]}]})",
                       R"(template broken, control 0: missing "id")"},
        BrokenTemplate{"UnknownKind", R"({"caption": "", "size": [1, 1], "controls": [
            {"id": 3, "kind": "button", "rect": [0, 0, 1, 1]}]})",
                       R"(template broken, control 0 (id 3): unknown kind "button")"},
        BrokenTemplate{"UnknownControlKey", R"({"caption": "", "size": [1, 1], "controls": [
            {"id": 3, "kind": "edit", "rect": [0, 0, 1, 1], "txt": "a"}]})",
                       R"(template broken, control 0 (id 3): unknown key "txt")"},
        BrokenTemplate{"UnknownTemplateKey",
                       R"({"caption": "", "size": [1, 1], "font": "MS Shell Dlg",
            "controls": []})",
                       R"(template broken: unknown key "font")"},
        BrokenTemplate{"MissingCaption", R"({"size": [1, 1], "controls": []})",
                       R"(template broken: missing "caption")"},
        BrokenTemplate{"FractionalSize", R"({"caption": "", "size": [1.5, 1], "controls": []})",
                       R"(template broken: "size" is not a whole number)"},
        BrokenTemplate{"ArrayRoot", R"([{"caption": ""}])", R"(template broken: not an object)"},
        BrokenTemplate{"TruncatedText", R"({"caption": "", )",
                       R"(template broken: unterminated object)"}));

using DialogControlDeathTest = ::testing::Test;

TEST_F(DialogControlDeathTest, AMissingOrMistypedControlEndsTheProgramNamingIt) {
    // In this style the child process starts the test program afresh instead of carrying on from a
    // fork, which matters when the parent may have other threads running. It must be set before
    // the first EXPECT_DEATH.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Dialog dialog(133);
    // The controls are looked up in the created dialog, so this comes before either request.
    dialog.Create();
    // Control 1009 exists but has another type. The next check asks for an id the template lacks.
    // Both patterns are regular expressions searched for in the child's error output, hence the
    // escaped parentheses in the second.
    EXPECT_DEATH((void)dialog.Control<CheckBox>(1009),
                 "control 1009 of template 133 is a EditControl, not a CheckBox");
    EXPECT_DEATH((void)dialog.Control<CheckBox>(4242),
                 "template 133 has no control 4242 \\(wanted as CheckBox\\)");
}

}  // namespace
