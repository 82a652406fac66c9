#pragma once
// A standard base with its current idea and the current reference over it.
#include "core/ideas/IdeaFixture.h"
#include "core/references/CurrentReference.h"
#include "core/references/ReferenceLinks.h"

namespace velarin::test {

// A second program on the same base, with a reference of its own.
struct OtherReferenceProgram {
    OtherReferenceProgram(IdeaFixture& f, ManualClock& clock) : program(f, answers, clock) {}
    ScriptedInteraction answers;
    OtherProgram program;
    CurrentReference ref{program.session, program.ws};
};

class ReferenceFixture : public IdeaFixture {
protected:
    // A stored reference with a title and an author; returns its identifier.
    QString addReference(const QString& docRef, const QString& title, const QString& cluqs = QStringLiteral(" "),
                         int liens = 0)
    {
        base.database()->execute(QStringLiteral("INSERT INTO Référence (DocRef, Titre, Auteur, Cluqs, Liens) "
                                                "VALUES (?, ?, 'Hugo', ?, ?)"),
                                 {docRef, title, cluqs, liens});
        return docRef;
    }
    FieldValue refField(const QString& docRef, const QString& name)
    {
        const auto rows = base.database()->openSnapshot(
            QStringLiteral("SELECT [%1] FROM Référence WHERE DocRef = ?").arg(name), {docRef});
        return rows->rows().empty() ? FieldValue() : rows->rows()[0][0];
    }
    QString cluqs(const QString& docRef) { return refField(docRef, QStringLiteral("Cluqs")).toString().trimmed(); }
    qint64 liens(const QString& docRef) { return refField(docRef, QStringLiteral("Liens")).toInt(); }
    QString ideaRef(const QString& cluq) { return field(cluq, QStringLiteral("DocRef")).toString(); }
    ReferenceLinks referenceLinks() { return {*base.database(), QStringLiteral("Référence"), session.reporter()}; }
    void type(const QString& fieldName, const QString& text)
    {
        ref.fieldEdited(ref.form().indexOf(fieldName), text);
    }

    // Shows a stored reference, released (no lock held).
    void showReleased(const QString& docRef)
    {
        ASSERT_TRUE(ref.changeReference(docRef));
        ref.releaseReference();
    }

    CurrentReference ref{session, ws};
};

} // namespace velarin::test
