#pragma once
// Turns the words of a text into analysis keys: words already used as keys in
// the base, and words written with a capital initial or all in capitals.
#include "core/keys/KnownKeys.h"
#include "core/keys/StopWords.h"

#include <functional>

namespace velarin {

// The analysis options of the base's settings file (section "Analyse").
struct AnalysisOptions {
    int minKeyLength = 4;       // LongMinClef
    bool removeFinalS = false;  // RetireS
    bool initialCapital = false; // InitialeMaj
    bool allCapitals = true;    // ToutMaj
};

class KeyAnalyzer {
public:
    static constexpr int kMaxKeyLength = 24;

    AnalysisOptions options;
    StopWords stopWords;
    KnownKeys knownKeys;

    // The key to keep for one word (the word, or the word without its final
    // "s"), or an empty text when the word is not a key.  The caller upper-cases it.
    QString filterWord(const QString& word);

    // The keys of a text in order of first occurrence, each followed by a space.
    // `cancelled`, when given, is asked before each word and ends the analysis early.
    QString analyseText(const QString& text, const std::function<bool()>& cancelled = {});

    void addKnownKey(const QString& word) { knownKeys.addKnownKey(word); }
    int keyCount(const QString& key) const { return knownKeys.keyCount(key); }

    // Whether a character cuts words.
    static bool isWordSeparator(QChar c);
};

} // namespace velarin
