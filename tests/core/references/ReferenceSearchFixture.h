#pragma once
// A standard base with a few references and the ideas linked to them, for the
// reference key search.
//   R1 "Annales"       LIVRE  Gallimard     13/03/1996 06:00   ideas 101, 102
//   R2 "Atlas"         LIVRE  L'Harmattan   13/03/1996 00:00   idea 103
//   R3 "Bulletin"      REVUE  Gallimard     14/03/1996 12:00
//   R4 "Carnets"       LIVRE  Gallimard     no date
//   0A1 "Dictionnaire" LIVRE  Seuil         02/01/1997 00:00   idea 104
//   A1 "Encyclopédie"  REVUE  Seuil
#include "core/references/ReferenceKeySearch.h"
#include "core/storage/Database.h"
#include "core/storage/IdeaBaseFixture.h"

#include <vector>

namespace velarin::test {

// The reference window's side, as a record of what the search asked of it.
struct RecordingReferenceHost : ReferenceSearchHost {
    void saveReference() override { ++saves; }
    void openReference(const QString& docRef) override { opened << docRef; }
    int saves = 0;
    QStringList opened;
};

class ReferenceSearchFixture : public IdeaBaseFixture {
public:
    static constexpr double k13March1996 = 35137.0;

protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
        addReferenceData(*base.database());
        ui.messages.clear();
    }

public:
    // The references and ideas of this fixture, in any open standard base.
    static void addReferenceData(Database& db)
    {
        addReference(db, "R1", "Annales", "LIVRE", "Gallimard", k13March1996 + 0.25);
        addReference(db, "R2", "Atlas", "LIVRE", "L'Harmattan", k13March1996);
        addReference(db, "R3", "Bulletin", "REVUE", "Gallimard", k13March1996 + 1.5);
        addReference(db, "R4", "Carnets", "LIVRE", "Gallimard", {});
        addReference(db, "0A1", "Dictionnaire", "LIVRE", "Seuil", k13March1996 + 295);
        addReference(db, "A1", "Encyclopédie", "REVUE", "Seuil", {});
        linkIdea(db, "101", "R1");
        linkIdea(db, "102", "R1");
        linkIdea(db, "103", "R2");
        linkIdea(db, "104", "0A1");
        linkIdea(db, "105", " ");
    }

    static void addReference(Database& db, const char* docRef, const char* title, const char* genre,
                             const char* publisher, const FieldValue& date)
    {
        db.execute(QStringLiteral("PARAMETERS r Text, t Text, g Text, e Text, d DateTime; "
                                  "INSERT INTO Référence (DocRef, Titre, Genre, Editeur, Date_émission, DteRef, Auteur) "
                                  "VALUES (r, t, g, e, d, d, 'Durand')"),
                   {docRef, title, genre, publisher, date});
    }

    static void linkIdea(Database& db, const char* cluq, const char* docRef)
    {
        db.execute(QStringLiteral("PARAMETERS c Text, r Text; "
                                  "INSERT INTO Idée (Cluq, Titre, Texte, DteMaj, Analyse, DocRef) "
                                  "VALUES (c, 'Titre', 'Texte', 45000, 'AUCUNE', r)"),
                   {cluq, docRef});
    }

protected:
    int row(const char* name)
    {
        const int r = search.findRow(QString::fromUtf8(name));
        EXPECT_GE(r, 0) << name;
        return r;
    }
    // Gives the row its value, searches it and includes it.
    void include(const char* name, const QString& value)
    {
        search.validateValue(row(name), value);
        search.toggleInclusion(row(name));
    }
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }

    RecordingReferenceHost host;
    ReferenceKeySearch search{base, host};
};

} // namespace velarin::test
