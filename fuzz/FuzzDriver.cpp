// Stands in for libFuzzer where the compiler has none: replays every file of
// the corpus folders given, then a fixed, repeatable set of mutations of them
// (byte flips, cuts, and markup pieces spliced in).

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// The fuzz target's entry point, linked in from the harness; every corpus file and every mutation
// goes through it, and its return value is ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
void Run(const std::string& input)
{
    // The length is passed separately, so NUL bytes inside an input reach the parser too.
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const QDir dir(QString::fromLocal8Bit(argv[i]));
        // Files are taken in name order, so the same corpus folders give the same indexes and the
        // same mutations on each run; a file that will not open is skipped.
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                corpus.push_back(f.readAll().toStdString());
        }
    }
    // With no input there is nothing to mutate, and corpus.size() below would be a zero divisor.
    if (corpus.empty()) {
        std::fprintf(stderr, "usage: fuzz_reply CORPUS_DIR...\n");
        return 2;
    }
    for (const auto& input : corpus)
        Run(input);

    const char* pieces[] = {"<",         ">",   "</",   "/>",  "&",     "&#x",     "&#",        ";",
                            "<![CDATA[", "]]>", "<!--", "-->", "<?",    "?>",      "<!DOCTYPE", "'",
                            "\"",        "=",   "0",    "g",   "<row>", "</data>", "\0"};
    // A fixed seed makes every run mutate the same way, so a fault found once can be found again.
    std::mt19937 rnd(20261212);
    const int rounds = 200000;
    for (int n = 0; n < rounds; ++n) {
        std::string s = corpus[rnd() % corpus.size()];
        // Between one and four edits; the loop stops once the string is empty, because rnd() %
        // s.size() needs a non-empty string.
        for (int edits = 1 + static_cast<int>(rnd() % 4); edits > 0 && !s.empty(); --edits) {
            const std::size_t at = rnd() % s.size();
            switch (rnd() % 4) {
            case 0:
                s[at] = static_cast<char>(s[at] ^ (1 << (rnd() % 8)));
                break;
            case 1:
                // Erases 1 to 16 bytes; erase stops at the end of the string, so a count past it
                // is harmless.
                s.erase(at, 1 + rnd() % 16);
                break;
            case 2:
                // Cuts the tail; at 0 the string becomes empty and the edits end.
                s.resize(at);
                break;
            default:
                s.insert(at, pieces[rnd() % (sizeof pieces / sizeof *pieces)]);
                break;
            }
        }
        Run(s);
    }
    // Reaching this line means no input stopped the process.
    std::printf("fuzz_reply: %zu corpus files and %d mutations read without a fault\n", corpus.size(),
                rounds);
    return 0;
}
