/*
 * Builds the standard base shared by the search tests: SetUp opens it, points the settings at the
 * fixture's directory and fills it through addSearchData, which any other fixture can also call on
 * an open standard base. Tests name ideas by number through id, ids and idRange and compare
 * identifier lists. SearchOnBothTest takes its engine from the test parameter.
 */
#pragma once
// A standard base with ideas made for searching: 40 ideas, 30 of domain
// HISTOIRE, 12 with the key PARIS (5 of them in HISTOIRE), two with PARTIR,
// one with ÉTÉ, one updated on each of 40 consecutive days, and two references.
#include "core/keys/KeyTable.h"
#include "core/shell/AppSettings.h"
#include "core/storage/IdeaBaseFixture.h"

#include <QStringList>

namespace velarin::test {

class SearchFixture : public IdeaBaseFixture {
public:
    // Each idea i is dated this day value plus i plus a quarter day times i mod 4; idea 7, for
    // example, gets kFirstDay + 7.75.
    static constexpr double kFirstDay = 35120.0; // 25 February 1996

protected:
    Database& db() { return *base.database(); }

    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        if (IsSkipped())
            return;
        openStandard();
        settings.setBaseDirectory(dir.path());
        addSearchData(db());
        // Cleared so that each test sees only the messages its own steps raise.
        ui.messages.clear();
    }

public:
    // The ideas and references of this fixture, in any open standard base.
    static void addSearchData(Database& db)
    {
        for (int i = 0; i < 40; ++i)
            addSearchIdea(db, i);
        db.execute(QStringLiteral("INSERT INTO Référence (DocRef, Titre, Genre) VALUES ('R1', 'Annales', 'REVUE')"));
        db.execute(QStringLiteral("INSERT INTO Référence (DocRef, Titre, Genre) VALUES ('R2', 'Atlas', 'LIVRE')"));
    }

    // Three uppercase hex digits for numbers 0 to 255: id(0) is "100", id(10) is "10A", id(39) is
    // "127".
    static QString id(int i) { return QString::number(0x100 + i, 16).toUpper(); }
    static QStringList ids(std::initializer_list<int> numbers)
    {
        QStringList list;
        for (int n : numbers)
            list << id(n);
        return list;
    }
    // Both ends are included: idRange(30, 38) gives the nine SCIENCE ideas.
    static QStringList idRange(int from, int to)
    {
        QStringList list;
        for (int n = from; n <= to; ++n)
            list << id(n);
        return list;
    }

    static QString keysOf(int i)
    {
        QStringList keys{QStringLiteral("IDEE")};
        if (i < 5 || (i >= 30 && i < 37))
            keys << QStringLiteral("PARIS");
        if (i == 37 || i == 38)
            keys << QStringLiteral("PARTIR");
        if (i == 38)
            keys << QStringLiteral("ÉTÉ");
        if (i == 39)
            keys << QStringLiteral("L'AN");
        if (i % 10 == 0)
            keys << QStringLiteral("DIZAINE");
        // Space separated and always starting with IDEE: keysOf(30) is "IDEE PARIS DIZAINE",
        // keysOf(38) is "IDEE PARTIR ÉTÉ".
        return keys.join(QLatin1Char(' '));
    }

    static void addSearchIdea(Database& db, int i)
    {
        // Ideas 30 to 38 are SCIENCE; idea 39's domain is L'AN, the same text as its extra key.
        const QString domain = i < 30 ? QStringLiteral("HISTOIRE") : (i == 39 ? QStringLiteral("L'AN") : QStringLiteral("SCIENCE"));
        const FieldValue docRef = i < 3 ? FieldValue("R1") : (i == 3 ? FieldValue("R2") : FieldValue());
        // Creation and update dates take the same value; idea 7 is the only one with a blank text
        // and idea 8 the only one with a protection above 0.
        db.execute(QStringLiteral("PARAMETERS c Text, t Text, x Text, d DateTime, k Text, dom Text, r Text, p Short; "
                                  "INSERT INTO Idée (Cluq, Titre, Texte, DteMaj, DteCre, Analyse, Domaine, DocRef, Protection) "
                                  "VALUES (c, t, x, d, d, k, dom, r, p)"),
                   {id(i), QStringLiteral("{\\rtf1 Titre {\\b num\\'e9ro} %1}").arg(i),
                    i == 7 ? QStringLiteral(" ") : QStringLiteral("{\\rtf1 Un texte\\par de l'id\\'e9e}"),
                    kFirstDay + i + 0.25 * (i % 4), keysOf(i), domain, docRef, i == 8 ? 5 : 0});
        // The key table gets the same string as the Analyse column, so key searches and the column
        // agree.
        KeyTable::writeIdeaKeys(db, id(i), keysOf(i));
    }

protected:
    AppSettings settings{clock, dir.filePath(QStringLiteral("profile.ini"))};
};

// The searches that work alike on both engines, run on each.
class SearchOnBothTest : public SearchFixture, public ::testing::WithParamInterface<Backend> {
protected:
    Backend backend() const override { return GetParam(); }
};

} // namespace velarin::test
