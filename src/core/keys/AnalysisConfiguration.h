#pragma once
// The analysis options as the person sets them in the options dialog: the
// choices it offers and what confirming them does.
#include "core/keys/KeyAnalyzer.h"

namespace velarin {

class AppSettings;

class AnalysisConfiguration {
public:
    // The minimum key lengths offered: 2, 3 and 4 letters.
    static constexpr int kShortestChoice = 2;
    static constexpr int kLongestChoice = 4;

    // The offered length for a stored one: 2 and 3 stay, anything else is 4.
    static int lengthChoice(int minKeyLength);

    // The options shown at opening: those the analyser uses now, with the
    // length brought to one of the choices.
    static AnalysisOptions shown(const KeyAnalyzer& analyzer);

    // Confirming: the analyser uses `chosen` from its next analysis on (its word
    // lists stay as they are) and section "Analyse" of the base's settings file
    // keeps them.  False when the settings file could not be written.
    static bool apply(const AnalysisOptions& chosen, KeyAnalyzer& analyzer,
                      const AppSettings& settings);
};

} // namespace velarin
