#pragma once
// The printed page of an idea: an empty line, the title in bold, an empty
// line, the text, an empty line, then the footer in small print naming the
// idea, its dates and the date of printing.
#include "core/printing/PageComposer.h"

namespace velarin {

struct PrintedIdea {
    QString id;
    QString title;   // plain text
    QString text;    // plain text
    QString created; // "dd mmm yy hh:mm", as the keys window shows them
    QString updated;
};

struct CurrentIdea;

// The idea as it is printed: its title and text as plain text, its dates as
// the keys window shows them.
PrintedIdea printedIdea(const CurrentIdea& idea);

// "Morvelle: # id  Création: …  Mise à jour: …  Edition: printedOn".
QString printFooter(const PrintedIdea& idea, const QString& printedOn);

// Places the idea's lines after what the job already holds.
std::vector<PlacedLine> composeIdea(PageComposer& composer, const PrintedIdea& idea,
                                    const QString& printedOn);

inline constexpr PrintFont kTitleFont{12, true};
inline constexpr PrintFont kTextFont{10, false};
inline constexpr PrintFont kFooterFont{8, false};

} // namespace velarin
