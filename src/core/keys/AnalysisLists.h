#pragma once
// Builds the key analyser's options and word lists from the open base: its
// settings file, its key table and its options.
#include "core/keys/KeyAnalyzer.h"

namespace velarin {

class AppSettings;
class IdeaBase;

class AnalysisLists {
public:
    // The options of section "Analyse" of the base's settings file.
    static AnalysisOptions readOptions(const AppSettings& settings);

    // The keys of the key table with their counts, "ClefsInitiales", then the
    // value lists of the fields ("STD" options not beginning with "SYS"), under
    // the busy state.  A failure is reported and the partial list kept.
    static void buildKnownKeys(KeyAnalyzer& analyzer, IdeaBase& base);
    // The built-in words and the base's "NomsCommuns".
    static void buildStopWords(KeyAnalyzer& analyzer, IdeaBase& base);

    // Everything, in the order of the opening of a base.
    static void load(KeyAnalyzer& analyzer, IdeaBase& base, const AppSettings& settings);

    static const QString kAnalysisSection; // "ANALYSE"
};

} // namespace velarin
