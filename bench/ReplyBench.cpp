// Reading data web-service replies: our reply parser against the tag-scan
// limit (a memchr loop over every "<") and QDomDocument, on a synthetic reply
// of about 32 MB; one large value; and the hex coding on long values.

#include "TAllocCounter.h"
#include "TMime.h"
#include "TRemoteDataSet.h"
#include "TReplyParser.h"
#include "TReplyWriter.h"
#include "TWireText.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <random>

namespace {

// The fifteen field names, written in this order into each row by BigReply and read back in the
// same order by main's memory measurement.
const char* const kFields[15] = {"pageId",   "pageThreadId", "pageTitle", "pageMenuTitle", "pageUrl1",
                                 "pageUrl2", "pageUrl3",     "pageLevel", "pageOrder",     "isPublished",
                                 "modified", "metaDesc",     "metaKeys",  "pageClass",     "pageContent"};

// 40,000 rows of 15 fields of random bytes, lengths mixed from empty to long.
const std::string& BigReply()
{
    // The reply is built once, on first call, and kept for the life of the process; main calls
    // this before any timing starts, so no benchmark pays for building it.
    static const std::string reply = [] {
        // A fixed seed gives the same reply bytes on every run, so throughputs from different runs
        // can be compared.
        std::mt19937 rnd(1234);
        std::uniform_int_distribution<int> byte(0, 255);
        const int lengths[] = {0, 1, 2, 4, 6, 8, 12, 16, 24, 60};
        TReplyWriter w;
        std::string value;
        for (int r = 0; r < 40000; ++r) {
            w.BeginRow();
            for (int f = 0; f < 15; ++f) {
                // The length index rotates with row and field, so each field gets a mix of
                // lengths: row 0 field 1 gives (0 + 3) % 10 = 3, which is 4 bytes; row 1 field 0
                // gives 7, which is 16 bytes. The one buffer is reused, and resize keeps its
                // capacity.
                value.resize(static_cast<std::size_t>(lengths[(r * 7 + f * 3) % 10]));
                // Values take bytes from the whole 0 to 255 range, not just printable text.
                for (auto& c : value)
                    c = static_cast<char>(byte(rnd));
                w.Field(kFields[f], value);
            }
        }
        return w.Finish();
    }();
    return reply;
}

const std::string& LargeValueReply()
{
    static const std::string reply = [] {
        TReplyWriter w;
        w.BeginRow();
        // One field of 2^20 = 1,048,576 bytes, which main reports as a 1 MB value.
        w.Field("pageContent", std::string(1 << 20, 'x'));
        return w.Finish();
    }();
    return reply;
}

// As the request object hands it over: the reply text moves into the set.
std::shared_ptr<const std::string> Shared(const std::string& reply)
{
    // The copy is made outside every timed loop. In main it is made before the peak is reset, so
    // the reply itself is not counted as extra memory.
    return std::make_shared<const std::string>(reply);
}

void BM_ReplyParser(benchmark::State& state)
{
    const auto reply = Shared(BigReply());
    for (auto _ : state) {
        // A fresh set on each iteration, so every pass parses into an empty set.
        TRemoteDataSet s;
        ParseReply(reply, s);
        benchmark::DoNotOptimize(s.RecordCount());
    }
    // Setting bytes processed creates the bytes_per_second counter that TSummary collects and main
    // turns into MB/s.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply->size()));
}
BENCHMARK(BM_ReplyParser)->Unit(benchmark::kMillisecond);

void BM_TagScan(benchmark::State& state)
{
    const std::string& reply = BigReply();
    for (auto _ : state) {
        std::size_t tags = 0;
        const char* p = reply.data();
        const char* end = p + reply.size();
        // Each hit counts one '<' and steps past it, so p never goes beyond end and end - p stays
        // non-negative. The loop stops when memchr finds no more. This is the cost of finding
        // every tag without parsing any of them.
        while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p))))) {
            ++tags;
            ++p;
        }
        benchmark::DoNotOptimize(tags);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_TagScan)->Unit(benchmark::kMillisecond);

// The peer: the platform's DOM, walked into the same data set.
void BM_QDomDocument(benchmark::State& state)
{
    const QByteArray reply = QByteArray::fromStdString(BigReply());
    for (auto _ : state) {
        QDomDocument doc;
        doc.setContent(reply);
        TRemoteDataSet s;
        // The walk goes from the document element to its "rows" child, then through each row
        // element and each field element in it. This follows the data/rows/row nesting also built
        // by hand in DistinctNamesReply.
        const QDomElement rows = doc.documentElement().firstChildElement(QStringLiteral("rows"));
        for (QDomElement row = rows.firstChildElement(); !row.isNull(); row = row.nextSiblingElement()) {
            s.AddRow();
            for (QDomElement f = row.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
                s.AddField(f.tagName(), FromWire(TMime::Decode(f.text().toStdString())), 0);
        }
        benchmark::DoNotOptimize(s.RecordCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
// The run count is fixed at three, not chosen by the library. That changes the reported name,
// which is why main looks names up by prefix.
BENCHMARK(BM_QDomDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading the value is part of it: a caller always does.
void BM_LargeValue(benchmark::State& state)
{
    const auto reply = Shared(LargeValueReply());
    for (auto _ : state) {
        TRemoteDataSet s;
        ParseReply(reply, s);
        // Taking the size of the converted string keeps the read of the 1 MB value from being
        // optimised away.
        benchmark::DoNotOptimize(s.AsString(QStringLiteral("pageContent")).size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply->size()));
}
BENCHMARK(BM_LargeValue)->Unit(benchmark::kMicrosecond);

// One row of 160,000 fields, each of its own name: about 3 MB.
const std::string& DistinctNamesReply()
{
    static const std::string reply = [] {
        // The reply is written by hand, not with TReplyWriter, so each field can carry its own tag
        // name. Field i holds "3" followed by i % 10, so field 12 becomes <f12>32</f12>.
        std::string r = "<?xml version='1.0' standalone='yes'?><data><rows><row>";
        for (int i = 0; i < 160000; ++i) {
            const std::string name = "f" + std::to_string(i);
            r += "<" + name + ">3" + std::to_string(i % 10) + "</" + name + ">";
        }
        return r + "</row></rows></data>";
    }();
    return reply;
}

void BM_DistinctNames(benchmark::State& state)
{
    const auto reply = Shared(DistinctNamesReply());
    for (auto _ : state) {
        TRemoteDataSet s;
        ParseReply(reply, s);
        benchmark::DoNotOptimize(s.RecordCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply->size()));
}
BENCHMARK(BM_DistinctNames)->Unit(benchmark::kMillisecond);

const std::string& LongBytes()
{
    static const std::string bytes = [] {
        std::mt19937 rnd(99);
        // 8 << 20 = 8,388,608 bytes. Each 32-bit draw from rnd() is narrowed to one char.
        std::string b(8 << 20, '\0');
        for (auto& c : b)
            c = static_cast<char>(rnd());
        return b;
    }();
    return bytes;
}

// Throughput counted in bytes of hex text read.
void BM_HexDecode(benchmark::State& state)
{
    // The input is encoded once, outside the loop. The output buffer is half the hex length
    // because each byte takes two hex characters, matching the 2 * size buffer in BM_HexEncode.
    const std::string hex = TMime::Encode(LongBytes());
    std::string out(hex.size() / 2, '\0');
    for (auto _ : state) {
        const bool ok = TMime::DecodeTo(hex.data(), hex.size(), reinterpret_cast<unsigned char*>(out.data()));
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * hex.size()));
}
BENCHMARK(BM_HexDecode)->Unit(benchmark::kMicrosecond);

// Throughput counted in bytes of hex text written.
void BM_HexEncode(benchmark::State& state)
{
    const std::string& bytes = LongBytes();
    // The hex output is twice the input. Throughput is counted on this buffer, so main halves the
    // figure to get bytes read.
    std::string out(2 * bytes.size(), '\0');
    for (auto _ : state) {
        TMime::EncodeTo(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_HexEncode)->Unit(benchmark::kMicrosecond);

// Prints what the console reporter prints, and also records bytes per second and adjusted real
// time for each run name, for main's summary.
class TSummary : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> BytesPerSecond;
    std::map<std::string, double> Seconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            // Only runs that set bytes processed have this counter; other runs leave no entry in
            // BytesPerSecond.
            const auto it = r.counters.find("bytes_per_second");
            if (it != r.counters.end())
                BytesPerSecond[r.benchmark_name()] = it->second.value;
            Seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / 1e6; // times are in ms or us
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Building the two static replies here keeps their construction out of the first timed
    // iteration and out of the memory measurement below.
    BigReply();
    LargeValueReply();

    // Peak memory that reading the reply adds above the loaded reply: the
    // parse, then every value read once as a caller would.
    const double replyMb = static_cast<double>(BigReply().size()) / 1e6;
    double extraMb;
    {
        auto loaded = Shared(BigReply());
        // The peak is restarted from the current amount, so Peak() - before is the most memory
        // added after this point.
        TAllocCounter::ResetPeak();
        const std::size_t before = TAllocCounter::Current();
        TRemoteDataSet s;
        // The reply pointer is moved in, so this scope keeps no reference of its own to the loaded
        // copy.
        ParseReply(std::move(loaded), s);
        std::size_t chars = 0;
        // Every field of every row is read as a string, so memory used by those conversions also
        // counts toward the peak.
        for (s.First(); !s.Eof(); s.Next())
            for (const char* f : kFields)
                chars += static_cast<std::size_t>(s.AsString(QString::fromLatin1(f)).size());
        benchmark::DoNotOptimize(chars);
        // For example, if before is 40 MB and the peak reaches 110 MB, extraMb is 70; against a 32
        // MB reply that is about 2.19x.
        extraMb = static_cast<double>(TAllocCounter::Peak() - before) / 1e6;
    }

    TSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    // Returns the first recorded name that starts with the given one, so suffixes such as
    // /iterations:3 still match. Map order puts the plain name before longer names that share its
    // start. Returns 0.0 when no run matched, for example when a filter skipped that benchmark.
    auto mbs = [&](const char* name) {
        for (const auto& [k, v] : summary.BytesPerSecond)
            if (k.rfind(name, 0) == 0)
                return v / 1e6;
        return 0.0;
    };
    const double parser = mbs("BM_ReplyParser"), scan = mbs("BM_TagScan"), dom = mbs("BM_QDomDocument");
    std::printf("\nreply of %.1f MB (40,000 rows x 15 fields)\n", replyMb);
    std::printf("  reply parser     %8.0f MB/s   (goal >= 400)\n", parser);
    std::printf("  tag-scan limit   %8.0f MB/s   parser is %.1fx slower (goal <= 8)\n", scan, scan / parser);
    std::printf("  QDomDocument     %8.0f MB/s   parser is %.1fx faster\n", dom, parser / dom);
    std::printf("  extra peak memory %7.1f MB = %.2fx the reply (goal <= 3)\n", extraMb, extraMb / replyMb);
    // Time for one pass in milliseconds is MB divided by MB/s, times 1e3: 2.1 MB at 4200 MB/s
    // gives 0.5 ms.
    std::printf("  one 1 MB value in a 2 MB reply: %.3f ms (goal < 1)\n",
                static_cast<double>(LargeValueReply().size()) / 1e6 / mbs("BM_LargeValue") * 1e3);
    std::printf("  160,000 distinct field names in a %.1f MB reply: %.0f ms (goal < 200)\n",
                static_cast<double>(DistinctNamesReply().size()) / 1e6,
                static_cast<double>(DistinctNamesReply().size()) / 1e6 / mbs("BM_DistinctNames") * 1e3);
    // Decode throughput is counted in hex read, so halving it gives bytes written. Encode
    // throughput is counted in hex written, so halving it gives bytes read.
    std::printf("  hex decode %6.0f MB/s of hex read, %6.0f MB/s of bytes written (goal >= 3000)\n",
                mbs("BM_HexDecode"), mbs("BM_HexDecode") / 2);
    std::printf("  hex encode %6.0f MB/s of bytes read, %6.0f MB/s of hex written (goal >= 3500)\n",
                mbs("BM_HexEncode") / 2, mbs("BM_HexEncode"));
    return 0;
}
