/*
 * Gathers the words that are never taken as keys into a set of upper-case strings. build clears
 * the set, then adds every built-in French and English word and the base's common nouns through
 * add. add also tracks the written-out length against kCapacity. A read-only base keeps the set
 * empty, and contains compares exact strings, so callers must pass words in capitals.
 */
#include "core/keys/StopWords.h"

#include "core/shell/UpperCase.h"

namespace velarin {

namespace {

// French grammatical and common words in lower case as written. Some also appear in the English
// list, such as "me", "six" and "or", and the set keeps one copy of each.
const char16_t* const kFrenchStopWords[] = {
    u"un", u"une", u"le", u"la", u"les", u"des", u"du", u"de", u"je", u"tu", u"il", u"elle",
    u"nous", u"vous", u"ils", u"elles", u"toi", u"moi", u"me", u"te", u"se", u"mon", u"ton",
    u"son", u"notre", u"votre", u"leurs", u"leur", u"on", u"ma", u"ta", u"sa", u"ses", u"ce",
    u"cet", u"cette", u"çà", u"ces", u"mais", u"ou", u"et", u"donc", u"or", u"ni", u"car",
    u"qui", u"que", u"quoi", u"dont", u"quand", u"comment", u"où", u"pourquoi", u"quel",
    u"quelle", u"lequel", u"laquelle", u"quels", u"quelles", u"lesquels", u"lesquelles", u"à",
    u"au", u"aux", u"sur", u"sous", u"dans", u"dedans", u"dehors", u"vers", u"dessous",
    u"hormis", u"inclus", u"en", u"hors", u"par", u"au-delà", u"sinon", u"avant", u"après",
    u"entre", u"pendant", u"hier", u"aujourd", u"hui", u"demain", u"toujours", u"jamais", u"est",
    u"sont", u"deux", u"trois", u"quatre", u"cinq", u"six", u"sept", u"huit", u"neuf", u"dix",
    u"onze", u"douze", u"treize", u"quatorze", u"quinze", u"seize", u"vingt", u"trente",
    u"quarante", u"cinquante", u"soixante", u"cent", u"cents", u"mille", u"million", u"millions",
    u"milliard", u"milliards", u"comme", u"même", u"enfin", u"contrairement", u"encore",
    u"tandis", u"certes", u"selon", u"cependant", u"assurément", u"malgré", u"indépendamment",
    u"ainsi", u"tous", u"tout", u"toute", u"tel", u"telle", u"tels", u"telles", u"toutes",
    u"pour", u"ceci", u"cela", u"celle", u"celui", u"ceux", u"celle-çi", u"celle-là", u"ceux-çi",
    u"ceux-là", u"tant", u"trop", u"peu", u"beaucoup", u"assez", u"plusieurs", u"autant",
    u"moins", u"plus", u"afin", u"lorsque", u"avec", u"sans", u"aussi", u"pas", u"chaque",
    u"chacun", u"chacune", u"chaques", u"chacuns", u"chacunes", u"alors", u"parmi",
    u"finalement", u"présentement", u"certain", u"certains", u"certaine", u"certaines", u"aucun",
    u"aucune", u"aucuns", u"aucunes", u"certainement", u"parfois", u"souvent", u"depuis", u"dès",
    u"déjà", u"face", u"parallèlement", u"être", u"bien", u"quoique", u"quoiqu", u"puisque",
    u"puisqu", u"différent", u"différentes", u"différents", u"également", u"globalement", u"oui",
    u"non", u"dit", u"ayant", u"actuellement", u"dorénavant", u"initialement",
    u"consécutivement", u"faire", u"voir", u"venir", u"suivre", u"suit", u"rappelons", u"citons",
    u"prend", u"prendre", u"rendre", u"réduire", u"tot", u"tard", u"toutefois", u"plutôt",
    u"auparavant", u"autrefois", u"quelque", u"quelques", u"sera", u"seront", u"soit",
    u"soit-disant", u"a-t-il", u"ont-ils", u"avait-il", u"avaient-ils", u"ayons", u"ayez",
    u"ait", u"eut", u"eut-il", u"eurent-ils", u"quant", u"ajoutons", u"ajoutez", u"bon", u"bons",
    u"bonne", u"bonnes", u"surtout", u"principalement", u"celui-ci", u"celle-ci", u"ceux-ci",
    u"celles-ci", u"celui-là", u"celles-là", u"compte-tenu", u"t-il", u"t-on", u"doit",
    u"doit-il", u"doit-elles", u"doivent-ils", u"doivent-elles", u"dû-t-il", u"dû-t-elle",
    u"durent-ils", u"durent-elles", u"est-ce", u"est-ce-que", u"est-il", u"est-elle",
    u"sont-ils", u"sont-elles", u"était-il", u"était-elle", u"étaient-ils", u"étaient-elles",
    u"étant", u"pourrait", u"pourraient", u"pourrait-il", u"pourraient-ils", u"peut-il",
    u"peuvent-ils", u"peut-elle", u"peuvent-elles", u"faut", u"faut-il", u"faudrait",
    u"faudrait-il", u"jusque", u"jusqu", u"jusqu'au", u"jusqu'à", u"jusqu'aux", u"lorsqu",
    u"lorsqu'il", u"lorsqu'elle", u"lorsqu'ils", u"lorsqu'elles", u"notons", u"notez", u"outre",
    u"mis", u"rien", u"autre", u"autrement", u"ailleurs",
};

// English words, mostly in lower case; "I" is written as it stands. build upper-cases every word,
// so the case used here does not affect lookups.
const char16_t* const kEnglishStopWords[] = {
    u"the", u"I", u"tho", u"he", u"she", u"we", u"you", u"they", u"me", u"myself", u"himself",
    u"herself", u"my", u"your", u"his", u"its", u"our", u"their", u"ones", u"this", u"that",
    u"these", u"those", u"but", u"or", u"and", u"then", u"hence", u"nor", u"who", u"what",
    u"whom", u"whose", u"when", u"how", u"where", u"why", u"therefore", u"thereafter", u"wich",
    u"both", u"else", u"at", u"on", u"above", u"under", u"in", u"inside", u"out", u"outside",
    u"towards", u"expect", u"expected", u"inclusive", u"included", u"by", u"outdoors", u"away",
    u"for", u"since", u"ago", u"before", u"after", u"between", u"during", u"yesterday", u"today",
    u"tomorow", u"alwas", u"never", u"am", u"are", u"has", u"have", u"be", u"one", u"two",
    u"three", u"four", u"five", u"six", u"seven", u"height", u"nine", u"ten", u"eleven",
    u"twelve", u"thirteen", u"fourteen", u"fifteen", u"sixteen", u"twenty", u"thirty", u"fourty",
    u"fifty", u"sixty", u"hundreed", u"hundreeds", u"thousands", u"million", u"millions",
    u"billion", u"billions", u"like", u"even", u"last", u"contrary", u"still", u"while", u"sure",
    u"folowing", u"meanwhile", u"surely", u"spite", u"independently", u"thence", u"all", u"any",
    u"anyhow", u"anywhat", u"anywhere", u"somewhere", u"somehow", u"somewhat", u"together",
    u"alltogether", u"many", u"few", u"severall", u"enough", u"less", u"more", u"various",
    u"thing", u"things", u"with", u"without", u"also", u"not", u"every", u"each", u"amidst",
    u"finally", u"now", u"certain", u"some", u"about", u"none", u"sometimes", u"often", u"soon",
    u"sooner", u"later", u"already", u"face", u"parallely", u"good", u"bad", u"because",
    u"different", u"equal", u"equaly", u"globaly", u"yes", u"no", u"say", u"having",
    u"presently", u"from", u"initialy", u"consecutively", u"do", u"see", u"come", u"follow",
    u"following", u"remembering", u"quoting", u"quote", u"take", u"taking", u"give", u"giving",
    u"back", u"reduce", u"reducing", u"early", u"late", u"instead", u"formerly", u"once",
    u"will", u"shall", u"adding", u"add", u"overall", u"upmost", u"should", u"would", u"could",
    u"till", u"until", u"note", u"apart", u"put", u"nothing",
};

} // namespace

// French words come before English ones, in array order; duplicates across the two arrays stay in
// this list and merge only when build adds them to the set.
QStringList StopWords::builtInWords()
{
    QStringList words;
    // QString::fromUtf16 reads each literal up to its terminating zero, keeping accented letters
    // such as "é".
    for (const char16_t* w : kFrenchStopWords)
        words << QString::fromUtf16(w);
    for (const char16_t* w : kEnglishStopWords)
        words << QString::fromUtf16(w);
    return words;
}

void StopWords::clear()
{
    m_words.clear();
    // m_length restarts at 1 for the leading ";" of the written-out list.
    m_length = 1;
}

bool StopWords::add(const QString& upperWord)
{
    // Empty and duplicate words count as accepted without changing m_length, so repeats never use
    // up capacity.
    if (upperWord.isEmpty() || m_words.contains(upperWord))
        return true;
    // The test comes before the insert, so a word is accepted while m_length is below kCapacity
    // even when it carries the length past it, and the next word then fails. At 3999998 a
    // five-letter word is added and m_length becomes 4000004.
    if (m_length >= kCapacity)
        return false;
    m_words.insert(upperWord);
    // Each word counts its letters plus its ";".
    m_length += upperWord.size() + 1;
    return true;
}

void StopWords::build(bool readOnly, const QString& commonNouns)
{
    clear();
    // The set stays empty after clear, so a read-only base treats no word as a stop word.
    if (readOnly)
        return;
    // add's result is ignored for the built-in words: they go first into an empty list, and their
    // total length is far below kCapacity.
    for (const QString& w : builtInWords())
        add(upperCase(w));
    // Items are cut at spaces here, then each item at ";" below, so "chat;chien loup" gives CHAT,
    // CHIEN and LOUP.
    const QStringList items = commonNouns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        // Key elimination writes several words joined by ";" as one item.
        for (const QString& word : upperCase(item).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // The first refused word ends the build: no later common noun is added, not even a
            // shorter one.
            if (!add(word))
                return;
        }
    }
}

} // namespace velarin
