// The current reference: typing, the periodic release, saving, linking to the
// current idea, unlinking, deleting, and following the current idea.
#include "core/references/ReferenceFixture.h"
#include "core/shell/MainLoop.h"

namespace velarin::test {
namespace {

const QString kLinkQuestion =
    QStringLiteral("La référence n'est liée à aucune idée. Voulez-vous la lier à l'idée courante ?");

class ReferenceRecordTest : public ReferenceFixture {
protected:
    // The title as stored in the base, not as shown in the form.
    QString storedTitle(const QString& docRef) { return refField(docRef, QStringLiteral("Titre")).toString(); }
    // Passes the automatic save interval (SaveTime 100 units).
    void passSaveInterval() { clock.set(clock.now() + 101 * 1.16e-5); }
};

// The title is typed with spaces around it and is stored trimmed, under a DocRef that matches
// kPermanentId. A field never typed is stored as a single space. After periodicRelease the
// reference is neither in edit nor modified.
TEST_F(ReferenceRecordTest, TypedReferenceLivesThroughReleaseLinksAndDeletion)
{
    const QString a = saveNewIdea(QStringLiteral("Une"));
    ASSERT_TRUE(ref.changeReference(CurrentReference::kNew));
    EXPECT_TRUE(ref.editing());
    type(QStringLiteral("Titre"), QStringLiteral("  Les Misérables "));
    passSaveInterval();
    ref.periodicRelease(); // what the main loop does in a shared base
    EXPECT_FALSE(ref.editing());
    EXPECT_FALSE(ref.modified());
    const QString docRef = ref.docRef();
    EXPECT_TRUE(kPermanentId.match(docRef).hasMatch()) << docRef.toStdString();
    EXPECT_EQ(storedTitle(docRef), QStringLiteral("Les Misérables"));
    EXPECT_EQ(refField(docRef, QStringLiteral("Auteur")).toString(), QStringLiteral(" ")); // never typed

    // Typed again after the release: saving takes the lock again and stores.
    type(QStringLiteral("Auteur"), QStringLiteral("Hugo"));
    // The reference is still linked to no idea, so saving asks kLinkQuestion. No stores the change
    // without linking.
    ui.answers = {Msg::AnswerNo};
    EXPECT_TRUE(ref.saveReference());
    EXPECT_EQ(refField(docRef, QStringLiteral("Auteur")).toString(), QStringLiteral("Hugo"));

    ASSERT_TRUE(ref.lockReference());
    ASSERT_TRUE(ref.linkIdea());
    EXPECT_EQ(ws.idea().reference, docRef);
    // saveNewIdea makes b the current idea. linkIdea adds b after a, separated by two spaces, and
    // the count becomes 2.
    const QString b = saveNewIdea(QStringLiteral("Deux"));
    ASSERT_TRUE(ref.linkIdea());
    EXPECT_EQ(cluqs(docRef), a + QStringLiteral("  ") + b);
    EXPECT_EQ(liens(docRef), 2);
    EXPECT_EQ(ref.caption(), QStringLiteral("Référence"));

    // unlinkIdea removes only the current idea b. The caption then says the reference is not
    // linked to the current idea.
    ASSERT_TRUE(ref.unlinkIdea());
    EXPECT_EQ(cluqs(docRef), a);
    EXPECT_EQ(liens(docRef), 1);
    EXPECT_TRUE(ws.idea().reference.trimmed().isEmpty());
    EXPECT_EQ(ideaRef(b), QStringLiteral(" "));
    EXPECT_EQ(ref.caption(), QStringLiteral("Référence [Non liée à l'idée courante]"));

    ui.messages.clear();
    ui.answers = {Msg::AnswerYes};
    // The confirmation gives the count of linked ideas (1). Yes clears a's DocRef and removes the
    // record, and a new reference is then loaded.
    ASSERT_TRUE(ref.deleteReference());
    EXPECT_EQ(ui.messages.at(0).text,
              QStringLiteral("Cette opération va supprimer définitivement la référence, qui est liée à  1 idée(s). "
                             "Est-ce bien ce que vous voulez ?"));
    EXPECT_EQ(ideaRef(a), QStringLiteral(" "));
    EXPECT_TRUE(refField(docRef, QStringLiteral("DocRef")).isNull());
    EXPECT_TRUE(ref.loaded()); // a new reference is shown
}

// Cancel on kLinkQuestion fails the save: nothing is stored and the form stays modified. Cancel
// also keeps the window on this reference when asked to change to a new one. No saves it with a
// count of 0.
TEST_F(ReferenceRecordTest, UnlinkedNewReferenceIsKeptOnNoAndStaysOnCancel)
{
    saveNewIdea(QStringLiteral("Une"));
    ASSERT_TRUE(ref.changeReference(CurrentReference::kNew));
    type(QStringLiteral("Titre"), QStringLiteral("Notre-Dame"));
    ui.answers = {Msg::AnswerCancel};
    EXPECT_FALSE(ref.saveReference());
    EXPECT_EQ(ui.lastText(), kLinkQuestion);
    EXPECT_EQ(ui.messages.back().flags & Msg::kButtonMask, Msg::YesNoCancel);
    EXPECT_TRUE(ref.modified());
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Référence WHERE Titre = 'Notre-Dame'")), 0);
    ui.answers = {Msg::AnswerCancel};
    EXPECT_FALSE(ref.changeReference(CurrentReference::kNew)); // stays on the reference

    ui.answers = {Msg::AnswerNo};
    EXPECT_TRUE(ref.saveReference());
    EXPECT_EQ(storedTitle(ref.docRef()), QStringLiteral("Notre-Dame"));
    EXPECT_EQ(liens(ref.docRef()), 0);
}

// R1 is shown without a lock, and another program holds it in edit. Saving then fails with an
// error, keeps the typed text as modified and leaves the stored title. Once the other program
// releases R1, the same save succeeds.
TEST_F(ReferenceRecordTest, SaveOutsideEditModeFailsWhileAnotherProgramHoldsTheLock)
{
    addReference(QStringLiteral("R1"), QStringLiteral("Livre"), QStringLiteral("AB"), 1);
    showReleased(QStringLiteral("R1"));
    OtherReferenceProgram other(*this, clock);
    ASSERT_EQ(other.ref.load(QStringLiteral("R1")), ReferenceLoad::Loaded);
    ASSERT_TRUE(other.ref.editing());

    type(QStringLiteral("Titre"), QStringLiteral("Livre corrigé"));
    EXPECT_FALSE(ref.saveReference());
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur pendant la sauvegarde d'une référence.")));
    EXPECT_TRUE(ref.modified());
    EXPECT_EQ(storedTitle(QStringLiteral("R1")), QStringLiteral("Livre"));

    other.ref.releaseReference();
    EXPECT_TRUE(ref.saveReference());
    EXPECT_EQ(storedTitle(QStringLiteral("R1")), QStringLiteral("Livre corrigé"));
}

// R1 was deleted elsewhere while still shown. lockReference still succeeds and keeps the typed
// title in the form. The save brings R1 back with that title and with Auteur "Hugo".
TEST_F(ReferenceRecordTest, LockRetryKeepsWhatWasTyped)
{
    addReference(QStringLiteral("R1"), QStringLiteral("Livre"), QStringLiteral("AB"), 1);
    showReleased(QStringLiteral("R1"));
    // Another program deletes the record while the window shows it.
    OtherReferenceProgram other(*this, clock);
    ASSERT_TRUE(ReferenceLinks(*other.program.base.database(), QStringLiteral("Référence"),
                               other.program.session.reporter())
                    .deleteReference(QStringLiteral("R1")));

    type(QStringLiteral("Titre"), QStringLiteral("Livre retrouvé"));
    EXPECT_TRUE(ref.lockReference());
    EXPECT_EQ(ref.form().field(ref.form().indexOf(QStringLiteral("Titre"))).text, QStringLiteral("Livre retrouvé"));
    EXPECT_TRUE(ref.saveReference());
    EXPECT_EQ(storedTitle(QStringLiteral("R1")), QStringLiteral("Livre retrouvé"));
    EXPECT_EQ(refField(QStringLiteral("R1"), QStringLiteral("Auteur")).toString(), QStringLiteral("Hugo"));
}

// R1 is locked by the other program, so following the idea's R1 succeeds without edit mode and
// without any message, while followIdea(false) returns false. A reference that cannot be found
// makes it ask to remove the link. Yes empties the idea's reference and marks the idea modified,
// and followIdea still returns false.
TEST_F(ReferenceRecordTest, FollowingAsksToUnlinkOnlyAMissingReference)
{
    addReference(QStringLiteral("R1"), QStringLiteral("Livre"));
    OtherReferenceProgram other(*this, clock);
    ASSERT_EQ(other.ref.load(QStringLiteral("R1")), ReferenceLoad::Loaded);

    saveNewIdea(QStringLiteral("Une"));
    ws.idea().reference = QStringLiteral("R1"); // locked by the other program
    EXPECT_TRUE(ref.followIdea(true));
    EXPECT_FALSE(ref.editing());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ref.followIdea(false));

    ws.idea().reference = QStringLiteral("R404");
    ui.answers = {Msg::AnswerYes};
    EXPECT_FALSE(ref.followIdea(true));
    EXPECT_EQ(ui.lastText(), QStringLiteral("La référence n'a pas été trouvée. Voulez-vous supprimer le lien?"));
    EXPECT_TRUE(ws.idea().reference.isEmpty());
    EXPECT_TRUE(ws.idea().modified);
}

// The current idea a is linked to R1. Linking it to R2 asks first. No leaves a on R1. Yes takes a
// out of R1, leaving R1 empty with a count of 0, and links it to R2.
TEST_F(ReferenceRecordTest, LinkingReplacesTheIdeasReferenceInBothLists)
{
    const QString a = saveNewIdea(QStringLiteral("Une"));
    addReference(QStringLiteral("R1"), QStringLiteral("Premier"));
    addReference(QStringLiteral("R2"), QStringLiteral("Second"));
    ASSERT_TRUE(ref.changeReference(QStringLiteral("R1")));
    ASSERT_TRUE(ref.linkIdea());
    ASSERT_TRUE(ref.changeReference(QStringLiteral("R2")));
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(ref.linkIdea());
    EXPECT_EQ(ideaRef(a), QStringLiteral("R1"));
    ui.answers = {Msg::AnswerYes};
    ASSERT_TRUE(ref.linkIdea());
    EXPECT_EQ(cluqs(QStringLiteral("R1")), QString());
    EXPECT_EQ(liens(QStringLiteral("R1")), 0);
    EXPECT_EQ(cluqs(QStringLiteral("R2")), a);
    EXPECT_EQ(ideaRef(a), QStringLiteral("R2"));
    EXPECT_EQ(ref.linkedIdeas(), QStringList{a});
}

} // namespace
} // namespace velarin::test
