/*
 * Builds a standard idea base in its own temporary directory: the constructor creates the database
 * through the engine, adds every standard table, writes the generated ideas with their keys, then
 * closes it, timing the writing and the closing separately. The identifiers come from cluqOf and
 * the random key draws from a fixed seed, so every run with the same shape writes the same base.
 */
#include "support/GeneratedBase.h"

#include "core/storage/base/BaseSchema.h"

#include <QElapsedTimer>

#include <random>

namespace velarin::bench {

// Offsetting by 0x10000 gives five uppercase hex digits, e.g. 0 gives 10000 and 255 gives 100FF;
// the width stays five until i reaches 983,040, so below that string order matches numeric order.
QString GeneratedBase::cluqOf(int i) { return QString::number(i + 0x10000, 16).toUpper(); }

QStringList GeneratedBase::vocabulary()
{
    static const char* stems[] = {"PAR", "MER", "VILLE", "TEMPS", "LIVRE",
                                  "ROUTE", "PORT", "ARBRE", "PONT", "NUIT"};
    QStringList words;
    // Each word pairs a stem with i / 10, e.g. i = 37 gives ARBRE3, so all 5,000 words differ.
    for (int i = 0; i < 5000; ++i)
        words << QString::fromLatin1(stems[i % 10]) + QString::number(i / 10);
    return words;
}

int benchIdeaCount(int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VELARIN_BENCH_IDEAS", &ok);
    // An unset, unparsable, zero or negative value falls back.
    return ok && n > 0 ? n : fallback;
}

GeneratedBase::GeneratedBase(const GeneratedBaseShape& shape)
{
    const std::unique_ptr<Engine> engine = makeEngine();
    engine->createDatabase(file(), BaseSchema::kLocale);
    auto db = engine->openDatabase(file(), {true, false, {}});
    for (const TableDef& t : BaseSchema::standardTables())
        db->createTable(t);
    QElapsedTimer timer;
    timer.start();
    write(*db, shape);
    // restart returns the elapsed milliseconds and starts over, so the closing time excludes the
    // writing.
    m_writeSeconds = static_cast<double>(timer.restart()) / 1000.0;
    db->close();
    m_closeSeconds = static_cast<double>(timer.elapsed()) / 1000.0;
}

void GeneratedBase::write(Database& db, const GeneratedBaseShape& shape)
{
    const QStringList words = vocabulary();
    std::mt19937 random(42);
    auto ideas = db.openTable(QStringLiteral("Idée"));
    auto keys = db.openTable(QStringLiteral("Analyse"));
    // Written as an import writes them: a transaction for every thousand ideas and their keys.
    for (int i = 0; i < shape.ideas; ++i) {
        // Ideas 0 to 999 share the first transaction; with 2,500 ideas the commits come at 999,
        // 1999 and the last idea, 2499.
        if (i % 1000 == 0)
            db.beginTrans();
        QStringList ideaKeys;
        // The carrier key counts towards keysPerIdea, e.g. idea 7 carries CLEF07 and then
        // keysPerIdea - 1 drawn words.
        if (shape.carrierKeys)
            ideaKeys << QStringLiteral("CLEF%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        while (ideaKeys.size() < shape.keysPerIdea)
            ideaKeys << words[static_cast<int>(random() % static_cast<unsigned>(words.size()))];
        const QString list = ideaKeys.join(QLatin1Char(' '));
        const QString cluq = cluqOf(i);
        ideas->addNew();
        ideas->setValue(QStringLiteral("Cluq"), cluq);
        ideas->setValue(QStringLiteral("Titre"), QStringLiteral("{\\rtf1 Idée %1}").arg(i));
        ideas->setValue(QStringLiteral("Texte"), QStringLiteral("{\\rtf1 %1}").arg(list));
        ideas->setValue(QStringLiteral("Analyse"), list);
        ideas->setValue(QStringLiteral("DteMaj"), 45000.0 + i / 100.0);
        ideas->update();
        for (const QString& key : ideaKeys) {
            keys->addNew();
            keys->setValue(0, key);
            keys->setValue(1, cluq);
            keys->update();
        }
        if (i % 1000 == 999 || i == shape.ideas - 1)
            db.commitTrans();
    }
}

} // namespace velarin::bench
