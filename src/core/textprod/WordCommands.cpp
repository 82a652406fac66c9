/*
 * Spells the five send steps for Word versions "1", "2" and "6" from one table and reads execute
 * strings back against the same table, so a spelled string reads back as its step and argument.
 * readForDocument adds the checks a partner makes before it carries a command out.
 */
#include "core/textprod/WordCommands.h"

#include <QFileInfo>

#include <array>

namespace velarin {

const QString WordCommands::kNormalStyle = QStringLiteral("Normal");
const QString WordCommands::kReferenceStyle = QStringLiteral("Références idée");
const QString WordCommands::kApplication = QStringLiteral("WINWORD");
const QString WordCommands::kLegalNumberingField = QStringLiteral("NumLglAuto");

namespace {

// A spelling: the text before the argument and the text after it (no argument
// when after is null).
struct Spelling {
    const char16_t* before;
    const char16_t* after;
};

enum Column { V1, V2, V6 };

// Only the exact strings "1" and "2" pick their own column; any other version, empty included,
// spells as "6".
Column columnOf(const QString& version)
{
    if (version == u"1")
        return V1;
    if (version == u"2")
        return V2;
    return V6;
}

// A cell without before text marks a step that the version lacks; spell and read both skip it.
constexpr Spelling kNone{nullptr, nullptr};

// Rows in WordStep order, columns "1", "2", "6".
constexpr std::array<std::array<Spelling, 3>, 5> kTable{{
    {{{u"[InsérerPara]", nullptr}, {u"[InsérerPara]", nullptr}, {u"[InsertionPara]", nullptr}}},
    {{{u"[FormatStyles .Nom = \"", u"\",.Créer = 1]"},
      {u"[FormatStyle .Nom = \"", u"\",.Appliquer = 1]"},
      {u"[FormatStyle .Nom = \"", u"\",.Appliquer = 1]"}}},
    {{{u"[InsèreChamp .Champ = \"", u"\"]"},
      {u"[InsèreChamp .Champ = \"", u"\"]"},
      {u"[InsertionChamp .Champ = \"", u"\"]"}}},
    {{kNone, {u"[InsèreObjet .NomFichier = \"", u"\"]"}, {u"[Insertion Objet .NomFichier = \"", u"\"]"}}},
    {{{u"[EditionCollageSpécial .TypeDeDonnées = \"RTF\"]", nullptr},
      {u"[EditionCollageSpécial .TypeDeDonnées = \"RTF\"]", nullptr},
      {u"[EditionCollageSpécial .TypeDeDonnées = \"RTF\"]", nullptr}}},
}};

} // namespace

// Example: ApplyStyle in version "2" with argument "Normal" gives [FormatStyle .Nom =
// "Normal",.Appliquer = 1], while InsertObject in version "1" hits kNone and gives no string.
std::optional<QString> WordCommands::spell(WordStep step, const QString& version, const QString& argument)
{
    const Spelling s = kTable[size_t(step)][columnOf(version)];
    if (!s.before)
        return std::nullopt;
    // A cell without an after part is a fixed command, so any argument passed is ignored.
    if (!s.after)
        return QString::fromUtf16(s.before);
    return QString::fromUtf16(s.before) + argument + QString::fromUtf16(s.after);
}

std::optional<WordCommand> WordCommands::read(const QString& command)
{
    for (size_t step = 0; step < kTable.size(); ++step) {
        for (const Spelling& s : kTable[step]) {
            if (!s.before)
                continue;
            const QString before = QString::fromUtf16(s.before);
            if (!s.after) {
                if (command == before)
                    return WordCommand{WordStep(step), {}};
                continue;
            }
            const QString after = QString::fromUtf16(s.after);
            // The size check keeps the prefix and the suffix from overlapping. Example:
            // [InsèreChamp .Champ = "NumLglAuto"] reads as InsertField with argument NumLglAuto,
            // and the first matching cell wins.
            if (command.size() >= before.size() + after.size() && command.startsWith(before)
                && command.endsWith(after))
                return WordCommand{WordStep(step),
                                   command.mid(before.size(), command.size() - before.size() - after.size())};
        }
    }
    return std::nullopt;
}

QString WordCommands::headingStyle(int level)
{
    // level + 1 is clamped to 1..9, so level 0 gives "titre 1", level 12 gives "titre 9" and level
    // -3 gives "titre 1".
    return QStringLiteral("titre %1").arg(qBound(1, level + 1, kDeepestHeading));
}

std::optional<WordCommand> WordCommands::readForDocument(const QString& command, bool documentOpen,
                                                         const QString& richText, QString& error)
{
    // The checks run in this order and the first failing one sets error; a success leaves error
    // untouched.
    auto c = documentOpen ? read(command) : std::nullopt;
    if (!documentOpen)
        error = QStringLiteral("Aucun document n'est ouvert.");
    else if (!c)
        error = QStringLiteral("Commande inconnue.");
    else if (c->step == WordStep::InsertObject && !QFileInfo::exists(c->argument))
        error = QStringLiteral("Le fichier ") + c->argument + QStringLiteral(" n'existe pas.");
    else if (c->step == WordStep::PasteRich && richText.isEmpty())
        error = QStringLiteral("Le presse-papiers ne contient pas de texte RTF.");
    else
        return c;
    return std::nullopt;
}

} // namespace velarin
