// The file manager's speed and memory against a local brisko-server:
//  - uploading a 100,000,000-byte file: peak memory above the idle figure;
//  - upload throughput next to curl posting the very same form bodies;
//  - viewing the thumbnail of a 12-megapixel JPEG.
// Prints the figures; run by hand.

#include "TFileUploader.h"
#include "TModal.h"
#include "TRemoteFiles.h"
#include "TServiceSettings.h"
#include "TSysFileAccess.h"
#include "TUploadMessage.h"
#include "TfrmDataWebRqst.h"
#include "TfrmSitefiles.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <curl/curl.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const char* field)
{
    // Reads the whole status file and scans it line by line, returning -1 when the file cannot be
    // opened or no line carries the field. For "VmRSS:     51200 kB" the text after the prefix
    // trims to "51200 kB", its first word is "51200" and the result is 51200.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon belongs to the prefix so that a longer field name that merely begins with the one
    // asked for cannot match.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// Starts the peak-memory figure again from the present one.
void ResetPeak()
{
    // Writing to clear_refs resets the kernel's VmHWM to the present resident size, so the VmHWM
    // read after the big upload covers that upload alone. If the file cannot be opened, the peak
    // keeps earlier highs, the warm-up upload's among them.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Runs brisko-server on a port it picks itself and reads that port from its printed greeting. Base
// stays empty when no greeting came, which main checks first.
class TServer
{
public:
    explicit TServer(const QString& dataDir)
    {
        // Merged channels let the greeting be found whichever stream the service prints it on.
        Process.setProcessChannelMode(QProcess::MergedChannels);
        Process.start(QStringLiteral(BRISKO_SERVER_PATH),
                      {QStringLiteral("--data"), dataDir, QStringLiteral("--port"), QStringLiteral("0")});
        QByteArray printed;
        const QRegularExpression listening(QStringLiteral("listening on http://127.0.0.1:(\\d+)"));
        // Output accumulates because the greeting can arrive split over reads. The loop ends on a
        // match, after 30 s without output, or when the process ends.
        while (Process.waitForReadyRead(30000)) {
            printed += Process.readAll();
            const auto m = listening.match(QString::fromLatin1(printed));
            if (m.hasMatch()) {
                Base = QStringLiteral("http://127.0.0.1:") + m.captured(1);
                break;
            }
        }
        // The service goes on printing a line per refused request; keep its
        // pipe drained.
        QObject::connect(&Process, &QProcess::readyRead, &Process, [this] { Process.readAll(); });
    }
    ~TServer()
    {
        // Asks the service to stop and waits at most 10 s for it to exit.
        Process.terminate();
        Process.waitForFinished(10000);
    }
    QString Base;

private:
    QProcess Process;
};

// The fixed seed makes every run write the same bytes, in blocks of 65,536 words (524,288 bytes),
// with the last write cut short: 1,000,000 bytes go as 524,288 then 475,712.
void WriteRandomFile(const QString& path, qint64 size)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    std::mt19937_64 random(5);
    std::vector<std::uint64_t> block(1 << 16);
    for (qint64 written = 0; written < size;) {
        for (auto& w : block)
            w = random();
        const qint64 n = std::min<qint64>(size - written, qint64(block.size() * 8));
        f.write(reinterpret_cast<const char*>(block.data()), n);
        written += n;
    }
}

// Times one TFileUploader::Send whose callback posts each message with PostRaw to UploadServiceUrl
// and counts the posts. A failed upload is printed but its time is still returned, and the count
// is written only when posts is given.
double UploadSeconds(const QString& local, const QString& remote, int* posts = nullptr)
{
    TfrmDataWebRqst request;
    request.ServiceUrl = UploadServiceUrl;
    request.HostId = 1;
    int count = 0;
    TFileUploader up(1, [&](const QByteArray& m) {
        ++count;
        return request.PostRaw(m);
    });
    QElapsedTimer t;
    t.start();
    const auto outcome = up.Send({local, remote, QFileInfo(local).fileName()});
    const double s = t.nsecsElapsed() / 1e9;
    if (outcome != TFileUploader::Uploaded)
        std::printf("upload failed: %s\n", up.Error().toUtf8().constData());
    if (posts)
        *posts = count;
    return s;
}

// The form bodies the client posts for the file, each in a file of its own,
// and a curl configuration that posts them in order the same way (HTTP/1.0,
// a new connection each).
QString WriteCurlConfig(const QString& local, const QString& remote, const QString& folder)
{
    QFile in(local);
    in.open(QIODevice::ReadOnly);
    // The handle serves only curl_easy_escape, which URL-encodes each message for its form body.
    CURL* curl = curl_easy_init();
    QFile config(folder + QStringLiteral("/curl.cfg"));
    config.open(QIODevice::WriteOnly);
    const std::string path = remote.toStdString();
    int n = 0;
    // Each call writes one upload message, escaped and prefixed with qryStr=, to body1, body2 and
    // so on, and adds a config block for it. The "next" between blocks makes curl run each as a
    // separate transfer, in the order written.
    auto write = [&](TUploadPhase phase, const QByteArray& data) {
        std::string message;
        AppendUploadMessage(message, phase, 1, path, std::string_view(data.constData(), data.size()));
        char* escaped = curl_easy_escape(curl, message.data(), static_cast<int>(message.size()));
        const QString bodyFile = folder + QStringLiteral("/body%1").arg(++n);
        QFile body(bodyFile);
        body.open(QIODevice::WriteOnly);
        body.write("qryStr=");
        body.write(escaped);
        curl_free(escaped);
        if (n > 1)
            config.write("next\n");
        config.write("url = \"" + UploadServiceUrl.toUtf8() + "\"\nhttp1.0\nsilent\noutput = /dev/null\n" +
                     "header = \"Content-Type: application/x-www-form-urlencoded\"\n" + "data-binary = \"@" +
                     bodyFile.toUtf8() + "\"\n");
    };
    // The first chunk goes as First, every later one as Further, then one Closing message with no
    // data. An empty file gives a single Closing message.
    TUploadPhase phase = TUploadPhase::First;
    for (QByteArray chunk = in.read(UploadChunkSize); !chunk.isEmpty(); chunk = in.read(UploadChunkSize)) {
        write(phase, chunk);
        phase = TUploadPhase::Further;
    }
    write(TUploadPhase::Closing, {});
    curl_easy_cleanup(curl);
    return config.fileName();
}

// The time includes starting the curl process; the wait has no limit.
double CurlSeconds(const QString& config)
{
    QProcess curl;
    QElapsedTimer t;
    t.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("-K"), config});
    curl.waitForFinished(-1);
    return t.nsecsElapsed() / 1e9;
}

// A 4000 x 3000 photograph-like JPEG: smooth gradients with some detail.
void WriteBigJpeg(const QString& path)
{
    const int w = 4000, h = 3000;
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    jpeg_stdio_dest(&info, out);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(w * 3);
    std::mt19937 random(3);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < w; ++x) {
            // Red follows x and green follows y, each with noise of 0 to 15, and blue comes from x
            // XOR y. The mask wraps overflow: at x = 3999, 254 + 15 = 269 is kept as 13.
            row[x * 3] = static_cast<unsigned char>((x * 255 / w + (random() & 15)) & 0xFF);
            row[x * 3 + 1] = static_cast<unsigned char>((y * 255 / h + (random() & 15)) & 0xFF);
            row[x * 3 + 2] = static_cast<unsigned char>(((x ^ y) >> 4) & 0xFF);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TServer server(dir.filePath(QStringLiteral("data")));
    if (server.Base.isEmpty()) {
        std::printf("brisko-server did not start\n");
        return 1;
    }
    DataServiceUrl = server.Base + QStringLiteral("/hub/wbqdata-ws.php");
    UploadServiceUrl = server.Base + QStringLiteral("/hub/wbqfile-upload-ws.php");

    // Memory: warm up with a small file, then a 100,000,000-byte one.
    const QString small = dir.filePath(QStringLiteral("small.bin"));
    // The warm-up upload comes before the idle figure and the peak reset, so the first upload's
    // one-time costs are not counted in the big upload's peak.
    WriteRandomFile(small, 2 * UploadChunkSize + 10);
    UploadSeconds(small, QStringLiteral("images/warm.bin"));
    const QString big = dir.filePath(QStringLiteral("big.bin"));
    WriteRandomFile(big, MaxUploadFileSize);
    // Idle is the resident size after the warm-up. The printed "above idle" is VmHWM minus this,
    // both in kB, divided by 1024 for MB.
    const long idle = StatusKb("VmRSS");
    ResetPeak();
    int posts = 0;
    const double bigSeconds = UploadSeconds(big, QStringLiteral("images/big.bin"), &posts);
    const long peak = StatusKb("VmHWM");
    std::printf("upload of 100,000,000 bytes: %d messages, %.2f s (%.1f MB/s)\n", posts, bigSeconds,
                MaxUploadFileSize / 1e6 / bigSeconds);
    std::printf("  peak RSS %.1f MB, idle %.1f MB, above idle %.1f MB (limit 64 MB)\n", peak / 1024.0,
                idle / 1024.0, (peak - idle) / 1024.0);
    QFile::remove(big);

    // Throughput next to curl with the same bodies, alternating runs.
    const QString medium = dir.filePath(QStringLiteral("medium.bin"));
    WriteRandomFile(medium, 30000000);
    const QString bodies = dir.filePath(QStringLiteral("bodies"));
    QDir().mkpath(bodies);
    const QString config = WriteCurlConfig(medium, QStringLiteral("images/medium.bin"), bodies);
    // Both start at 1e9 s so the first run always replaces them; each then keeps the best of three
    // alternating runs.
    double client = 1e9, curl = 1e9;
    for (int run = 0; run < 3; ++run) {
        client = std::min(client, UploadSeconds(medium, QStringLiteral("images/medium.bin")));
        curl = std::min(curl, CurlSeconds(config));
    }
    std::printf("upload of 30,000,000 bytes (best of 3): client %.3f s (%.1f MB/s), curl %.3f s (%.1f MB/s), "
                "ratio %.2f (at least 0.5)\n",
                client, 30 / client, curl, 30 / curl, curl / client);

    // Viewing a 12-megapixel JPEG: the whole View command, dialog included.
    const QString jpeg = dir.filePath(QStringLiteral("data/sites/1/images/photo-12mp.jpg"));
    WriteBigJpeg(jpeg);
    std::printf("12-megapixel JPEG: %lld bytes\n", static_cast<long long>(QFileInfo(jpeg).size()));
    TfrmSitefiles window;
    window.StandAlone = true;
    window.HostId = 1;
    window.FileKind = 1;
    window.SiteName = QStringLiteral("bench.example");
    window.PrepareToShow();
    window.tvWebsite->setCurrentItem(
        TfrmSitefiles::ChildNamed(window.tvWebsite->topLevelItem(0), QStringLiteral("photo-12mp.jpg")));
    bool shown = false;
    // Instead of running the dialog modally, the hook shows it, lets pending events run once and
    // returns Accepted at once, so each View returns.
    SetModalHook([&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        shown = true;
        return int(QDialog::Accepted);
    });
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        window.WebsiteView();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    // After sorting, index 3 of the 7 times is the median. "NOT SHOWN" marks a bench in which the
    // hook was never reached.
    std::sort(times.begin(), times.end());
    std::printf(
        "view of its thumbnail (7 runs): fastest %.1f ms, median %.1f ms, slowest %.1f ms (limit 300 ms)%s\n",
        times.front(), times[times.size() / 2], times.back(), shown ? "" : " - NOT SHOWN");
    return 0;
}
