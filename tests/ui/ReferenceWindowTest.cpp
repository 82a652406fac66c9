// The reference window "fBdBiblio" over a base, driven as a person would: typing
// in its fields, the periodic release, saving, linking, unlinking, deleting,
// hiding and closing, and a reference table of other columns.
#include "ModalAnswers.h"
#include "core/references/ReferenceFixture.h"
#include "core/shell/SettingKeys.h"
#include "core/storage/DbError.h"
#include "ui/references/ReferenceWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace velarin::test {
namespace {

// Fixture over ReferenceFixture that owns one ReferenceWindow at a time on the fixture's ref, with
// helpers that find its widgets by object name and drive them through QTest as a person would.
class ReferenceWindowTest : public ReferenceFixture {
protected:
    void TearDown() override
    {
        // The window is destroyed before the fixture's own teardown, so it never outlives the
        // reference and base it was built on.
        window.reset();
        ReferenceFixture::TearDown();
    }
    // Replaces any previous window with a new one on docRef and waits until it is exposed, so
    // later clicks and keys reach mapped widgets; a failed opening is recorded but the window is
    // still returned.
    ui::ReferenceWindow& open(const QString& docRef)
    {
        window = std::make_unique<ui::ReferenceWindow>(ref);
        EXPECT_TRUE(window->openOn(docRef));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    // A missing child records a failure naming it, but null is still returned, so a following call
    // on it stops the test with a crash rather than letting it pass.
    template <class W>
    W* child(const QString& name)
    {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // The editor of a column, found by its label.
    QLineEdit* editor(const QString& column)
    {
        // Editors are named Champ1, Champ2 and so on in form order, so the column's zero-based
        // index plus one gives the name: a column at index 2 is edited in Champ3.
        const int i = ref.form().indexOf(column);
        return child<QLineEdit>(QStringLiteral("Champ%1").arg(i + 1));
    }
    void typeInto(const QString& column, const QString& text)
    {
        QLineEdit* line = editor(column);
        line->setFocus();
        // Selecting all before typing makes the keys replace the current value instead of being
        // inserted into it.
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    void click(const char* name) { QTest::mouseClick(child<QToolButton>(QString::fromUtf8(name)), Qt::LeftButton); }
    bool shown(const char* name) { return child<QWidget>(QString::fromUtf8(name))->isVisibleTo(window.get()); }
    // Searches the entries of each top menu of the bar by exact caption, so accelerator ampersands
    // and padding spaces must be given; a caption found nowhere records a failure and returns
    // null.
    QAction* menuEntry(const QString& caption)
    {
        for (QAction* menu : window->menuBar()->actions())
            for (QAction* a : menu->menu()->actions())
                if (a->text() == caption)
                    return a;
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }

    // A reference table of other columns, with or without its column Liens.
    void addBooks(const QString& name, bool withLinks)
    {
        // Five columns, plus Liens when asked; only the row L1 is inserted, and Liens gets no
        // value in it. The definition also names Référence and its DocRef column.
        QList<FieldDef> fields = {{QStringLiteral("DocRef"), FieldType::Text, 12},
                                  {QStringLiteral("Auteur"), FieldType::Text, 30},
                                  {QStringLiteral("Pages"), FieldType::Integer, 0},
                                  {QStringLiteral("Lu"), FieldType::YesNo, 0},
                                  {QStringLiteral("Cluqs"), FieldType::Memo, 0}};
        if (withLinks)
            fields.append({QStringLiteral("Liens"), FieldType::Integer, 0});
        base.database()->createTable(
            {name, fields, {{QStringLiteral("Référence"), {QStringLiteral("DocRef")}, true, true}}});
        base.database()->execute(QStringLiteral("INSERT INTO ") + name
                                 + QStringLiteral(" (DocRef, Auteur, Pages, Lu, Cluqs) VALUES ('L1', 'Sand', 300, 0, ' ')"));
    }
    // "&Table..." answered with a line of the chooser.
    void chooseTable(const QString& table)
    {
        // The modal fTables chooser is answered by selecting the one exact match in ListTables and
        // pressing CommandOuvrir; if the match count is not one, the assertion leaves the lambda
        // without choosing, and answers.done() is checked after the trigger.
        ModalAnswers answers({ModalStep(QStringLiteral("fTables"), [&](QDialog& chooser) {
            auto* list = chooser.findChild<QListWidget*>(QStringLiteral("ListTables"));
            const QList<QListWidgetItem*> found = list->findItems(table, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << table.toStdString();
            list->setCurrentItem(found.first());
            chooser.findChild<QPushButton*>(QStringLiteral("CommandOuvrir"))->click();
        })});
        menuEntry(QStringLiteral("&Table..."))->trigger();
        EXPECT_TRUE(answers.done());
    }
    // Label1 up to Label count, in order, give the captions of the form's rows.
    QStringList labels(int count)
    {
        QStringList texts;
        for (int i = 1; i <= count; ++i)
            texts << child<QLabel>(QStringLiteral("Label%1").arg(i))->text();
        return texts;
    }

    std::unique_ptr<ui::ReferenceWindow> window;
};

TEST_F(ReferenceWindowTest, TypedReferenceIsReleasedSavedLinkedUnlinkedAndDeleted)
{
    const QString a = saveNewIdea(QStringLiteral("Une"));
    // NEW opens a reference not yet stored, whose title marks it as not linked to the current
    // idea.
    open(QStringLiteral("NEW"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Référence [Non liée à l'idée courante]"));
    EXPECT_FALSE(shown("LabelReadOnly"));
    typeInto(QStringLiteral("Titre"), QStringLiteral("Germinal"));
    // The clock is pushed past the release interval, so this call writes the typed title and drops
    // the lock, leaving the window read-only without its save button.
    clock.set(clock.now() + 101 * 1.16e-5);
    ref.periodicRelease(); // the main loop, in a shared base
    EXPECT_TRUE(shown("LabelReadOnly"));
    EXPECT_FALSE(shown("Command_enregistrer"));
    // The docRef is read after the release, once the row is stored; the label named Référence
    // shows the same value.
    const QString docRef = ref.docRef();
    EXPECT_EQ(child<QLabel>(QStringLiteral("Référence"))->text(), docRef);
    EXPECT_EQ(refField(docRef, QStringLiteral("Titre")).toString(), QStringLiteral("Germinal"));

    typeInto(QStringLiteral("Auteur"), QStringLiteral("Zola"));
    EXPECT_TRUE(shown("Command_enregistrer")); // typing took the lock again
    // The queued yes answers the link question asked on saving, so the reference's Cluqs becomes
    // idea a's key and the title loses its not-linked mark.
    ui.answers = {Msg::AnswerYes};              // link it to the current idea
    click("Command_enregistrer");
    EXPECT_EQ(refField(docRef, QStringLiteral("Auteur")).toString(), QStringLiteral("Zola"));
    EXPECT_EQ(cluqs(docRef), a);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Référence"));

    const QString b = saveNewIdea(QStringLiteral("Deux"));
    // After idea b is saved, captionChanged refreshes the title for the new current idea; linking
    // needs the lock, which is taken first.
    window->captionChanged();
    ASSERT_TRUE(ref.lockReference());
    click("CommandLier");
    // Linking b as well makes Liens 2; unlinking then leaves Cluqs naming only a and sets b's
    // reference back to a single space.
    EXPECT_EQ(liens(docRef), 2);
    click("CommandDélier");
    EXPECT_EQ(cluqs(docRef), a);
    EXPECT_EQ(ideaRef(b), QStringLiteral(" "));

    ui.answers = {Msg::AnswerYes};
    // Deleting with a yes answer hides the window, clears a's reference to a single space and
    // removes the row itself.
    menuEntry(QStringLiteral("&Supprimer"))->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ideaRef(a), QStringLiteral(" "));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Référence WHERE DocRef = ?"), {docRef}), 0);
}

// CommandOk hides and saves the typed Genre at once, so the later close has nothing to ask and
// overwrites neither Genre nor Titre.
TEST_F(ReferenceWindowTest, HideThenCloseLosesNothing)
{
    addReference(QStringLiteral("R1"), QStringLiteral("Nana"), QStringLiteral("AB"), 1);
    open(QStringLiteral("R1"));
    typeInto(QStringLiteral("Genre"), QStringLiteral("Roman"));
    click("CommandOk");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(refField(QStringLiteral("R1"), QStringLiteral("Genre")).toString(), QStringLiteral("Roman"));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(refField(QStringLiteral("R1"), QStringLiteral("Genre")).toString(), QStringLiteral("Roman"));
    EXPECT_EQ(refField(QStringLiteral("R1"), QStringLiteral("Titre")).toString(), QStringLiteral("Nana"));
}

TEST_F(ReferenceWindowTest, TableOfOtherColumnsBuildsItsOwnForm)
{
    // Livres becomes the reference table by changing the base settings between closing and
    // reopening the base.
    addBooks(QStringLiteral("Livres"), true);
    IdeaBaseSettings settings = base.settings();
    settings.referenceTable = QStringLiteral("Livres");
    base.closeIdeaBase();
    base.setSettings(settings);
    ASSERT_TRUE(base.openIdeaBase());

    open(QStringLiteral("L1"));
    // Six columns give three rows: DocRef, Cluqs and Liens get no field, so there is no Label4.
    EXPECT_EQ(labels(3), (QStringList{"Auteur", "Pages", "Lu"}));
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Label4")), nullptr);
    EXPECT_EQ(editor(QStringLiteral("Pages"))->text(), QStringLiteral("300"));
    // The YesNo column Lu is edited in a check box, Champ3, not in a line editor.
    auto* read = child<QCheckBox>(QStringLiteral("Champ3"));
    EXPECT_FALSE(read->isChecked());
    // Three rows fit in the frame, so its scroll bar stays off, unlike the standard table's.
    EXPECT_EQ(child<QScrollArea>(QStringLiteral("Cadre"))->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    typeInto(QStringLiteral("Pages"), QStringLiteral("320"));
    // Clicking 8 pixels from the left edge lands on the box itself; the checked box is stored as
    // -1 in Lu, as read back below.
    QTest::mouseClick(read, Qt::LeftButton, {}, QPoint(8, read->height() / 2)); // on the box itself
    click("CommandOk");
    const auto row = base.database()->openSnapshot(QStringLiteral("SELECT Pages, Lu FROM Livres WHERE DocRef = 'L1'"));
    EXPECT_EQ(row->value(0).toInt(), 320);
    EXPECT_EQ(row->value(1).toInt(), -1);
}

TEST_F(ReferenceWindowTest, ChosenTableReplacesTheFormAndIsKeptOnlyWhenSuitable)
{
    addReference(QStringLiteral("R1"), QStringLiteral("Nana"));
    addBooks(QStringLiteral("Livres"), true);
    addBooks(QStringLiteral("Carnets"), false);
    base.closeIdeaBase();
    // A changed table set is read by the window only after the base is reopened.
    ASSERT_TRUE(base.openIdeaBase()); // the table list is read at the opening
    open(QStringLiteral("R1"));

    // Carnets lacks Liens, so it is refused with a message; the setting stays Référence and the
    // window keeps R1 with its title Nana.
    chooseTable(QStringLiteral("Carnets"));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Il manque le champ Liens dans la table sélectionnée."));
    EXPECT_EQ(base.settings().referenceTable, QStringLiteral("Référence"));
    EXPECT_EQ(ref.docRef(), QStringLiteral("R1"));
    EXPECT_EQ(editor(QStringLiteral("Titre"))->text(), QStringLiteral("Nana"));

    // Livres is accepted: the window moves to L1, the only row of that table, rebuilds its form
    // and records the choice under TableReferences in the session settings.
    chooseTable(QStringLiteral("Livres"));
    EXPECT_EQ(ref.docRef(), QStringLiteral("L1"));
    EXPECT_EQ(labels(3), (QStringList{"Auteur", "Pages", "Lu"}));
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Label4")), nullptr);
    EXPECT_EQ(session.settings().text(BaseKeys::Donnees::TableReferences), QStringLiteral("Livres"));
    typeInto(QStringLiteral("Auteur"), QStringLiteral("Hugo"));
    click("CommandOk");
    const auto row = base.database()->openSnapshot(QStringLiteral("SELECT Auteur FROM Livres WHERE DocRef = 'L1'"));
    EXPECT_EQ(row->value(0).toString(), QStringLiteral("Hugo"));
}

TEST_F(ReferenceWindowTest, StandardTableScrollsPastTheShownRows)
{
    addReference(QStringLiteral("R1"), QStringLiteral("Nana"));
    open(QStringLiteral("R1"));
    auto* box = child<QScrollArea>(QStringLiteral("Cadre"));
    // The standard table has more rows than the frame shows, so the scroll bar is always on and
    // one step moves one editor height plus 2 pixels.
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->verticalScrollBar()->singleStep(), editor(QStringLiteral("Titre"))->sizeHint().height() + 2);
    EXPECT_EQ(editor(QStringLiteral("Numéro"))->text(), QStringLiteral("ND"));
    // No field selected yet: every editing entry is disabled.
    QMenu* edit = menuEntry(QStringLiteral("Co&pier"))->menu() ? nullptr : window->menuBar()->actions().at(1)->menu();
    Q_EMIT edit->aboutToShow();
    for (QAction* a : edit->actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    editor(QStringLiteral("Titre"))->setFocus();
    editor(QStringLiteral("Titre"))->selectAll();
    Q_EMIT edit->aboutToShow();
    EXPECT_TRUE(menuEntry(QStringLiteral("Co&pier"))->isEnabled());
    // The Couper caption carries trailing spaces that menuEntry must match exactly.
    EXPECT_TRUE(menuEntry(QStringLiteral("&Couper            "))->isEnabled());
}

} // namespace
} // namespace velarin::test
