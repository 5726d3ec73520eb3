// Times the whole loader against libcups's own parsing of the same PPD.
//
// Generates a large PPD (hundreds of options, thousands of UIConstraints,
// hundreds of cupsUIConstraints, and a few crowded choices that refuse
// hundreds of peers each, as finisher PPDs have), then measures, as the median of several runs, ppdOpenFile followed
// by ppdLocalize, and OptionModel::loadFromPPD on a freshly opened copy.
//
//   ppd-load-bench [runs] [--huge] [--keep FILE]
//
// --huge generates 1,000 options and 10,000 UIConstraints instead, and also
// reports the peak memory of a process that opens the PPD with libcups
// against one that loads the model from it, each net of a process that
// only starts (medians of alternating runs).
#include "modeldump.h"
#include "optionmodel.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cups/ppd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A fixed generator, so that every run measures the same file.
struct Lcg
{
    // A fixed seed, so every Lcg, and with it every generated file, produces the same sequence.
    quint64 state = 0x5eed1234u;
    int below(int n)
    {
        // One step of a 64-bit linear congruential generator; the arithmetic wraps modulo 2^64.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper bits are used because they vary most; the result lies in 0..n-1, and n has to
        // be positive.
        return static_cast<int>((state >> 33) % static_cast<quint64>(n));
    }
};

struct Option
{
    QByteArray keyword;
    QList<QByteArray> choices;
};

// For Duplex this gives an OpenUI line, "*DefaultDuplex: None" (the first choice is the default),
// one line per choice and the CloseUI line.
QByteArray pickOne(const Option &opt)
{
    QByteArray text = "*OpenUI *" + opt.keyword + "/" + opt.keyword + " Setting: PickOne\n";
    text += "*Default" + opt.keyword + ": " + opt.choices.first() + "\n";
    for (const QByteArray &choice : opt.choices)
        text += "*" + opt.keyword + " " + choice + "/" + choice + " Text: \"\"\n";
    return text + "*CloseUI: *" + opt.keyword + "\n";
}

QByteArray generatePpd(int plainOptions, int pairConstraints, int groups)
{
    Lcg random;
    // The fixed options come first and the plain ones last, which the peer choice for crowded
    // choices relies on.
    QList<Option> options = {
        {"Coll", {"True", "False"}},
        {"Option18", {"Disk", "None"}},
        {"Option22", {"True", "False"}},
        {"Duplex", {"None", "DuplexNoTumble", "DuplexTumble"}},
        {"ZVBooklet", {"None", "Left", "Right"}},
        {"CvrM", {"Off", "On"}},
        {"ZVCollate1", {"None", "Proof", "Hold", "Box"}},
        {"ZVSuperWatermark", {"False", "True"}},
        {"QxManagment", {"False", "True"}},
        {"FldA", {"None", "Bifold", "Trifold"}},
        {"Pnch", {"None", "Hole2", "Hole3", "Hole4"}},
        {"Stpl", {"None", "Left", "Right", "Dual"}},
    };
    Option media{"MediaType", {"Plain", "Transparency"}};
    Option sizes{"PageSize", {"A4", "A5", "Statement"}};
    // MediaType and PageSize end up with 62 and 63 choices, well above the 8 of each plain option.
    for (int i = 0; i < 60; ++i) {
        media.choices.append("Media" + QByteArray::number(i));
        sizes.choices.append("Size" + QByteArray::number(i));
    }
    options.append(media);
    options.append(sizes);
    for (int i = 0; i < plainOptions; ++i) {
        Option opt{"Opt" + QByteArray::number(i), {}};
        for (int c = 0; c < 8; ++c)
            opt.choices.append("C" + QByteArray::number(c));
        options.append(opt);
    }

    QByteArray ppd = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                     "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"VBENCH.PPD\"\n"
                     "*Manufacturer: \"Velmora\"\n*Product: \"(Velmora Bench)\"\n*ModelName: \"Velmora Bench\"\n"
                     "*ShortNickName: \"Velmora Bench\"\n*NickName: \"Velmora Bench\"\n"
                     "*cupsFilter: \"application/vnd.cups-raster 0 velfilter_ras_F\"\n"
                     "*SupportsUserLogin: True\n*JobFinishNotice: True\n*SupportsCustomJobName: True\n"
                     "*SupportsPrivatePrint: True\n*SupportsCustomBox: True\n";
    // Options are split into groups of 40. With 400 plain options there are 414 in all, so the
    // groups run from G0 to G10, and the last one closes at option 413.
    const int perGroup = 40;
    for (int i = 0; i < options.size(); ++i) {
        if (i % perGroup == 0)
            ppd += "*OpenGroup: G" + QByteArray::number(i / perGroup) + "/Group\n";
        ppd += pickOne(options.at(i));
        if (i % perGroup == perGroup - 1 || i == options.size() - 1)
            ppd += "*CloseGroup: G" + QByteArray::number(i / perGroup) + "\n";
    }

    // Draws from the shared generator, so the random lines depend on how many draws came before
    // them.
    auto anyMember = [&]() {
        const Option &opt = options.at(random.below(options.size()));
        return "*" + opt.keyword + " " + opt.choices.at(random.below(opt.choices.size()));
    };
    // Crowded choices: collation, two-sided printing and each punch and
    // staple pattern refuse a long list of the same peers.
    const char *const hubs[] = {"*Coll False",   "*Duplex DuplexTumble", "*Duplex DuplexNoTumble",
                                "*Pnch Hole2",   "*Pnch Hole3",          "*Pnch Hole4",
                                "*Stpl Left",    "*Stpl Right",          "*Stpl Dual",
                                "*FldA Bifold",  "*Option18 None"};
    // By default, 4000 / 4 = 1000 lines for each of the 11 crowded choices, followed by 4000
    // random pair lines.
    const int hubPeers = pairConstraints / 4;
    for (const char *hub : hubs) {
        // A fresh generator per crowded choice restarts the same sequence, so every crowded choice
        // refuses the same peers.
        Lcg peers;
        for (int i = 0; i < hubPeers; ++i) {
            // Counting from the end picks among the last plainOptions entries, that is, only plain
            // options.
            const Option &opt = options.at(options.size() - 1 - peers.below(plainOptions));
            ppd += "*UIConstraints: " + QByteArray(hub) + " *" + opt.keyword + " "
                   + opt.choices.at(peers.below(opt.choices.size())) + "\n";
        }
    }
    // Both members are drawn from all options, so a pair may name the same option twice or name a
    // crowded choice.
    for (int i = 0; i < pairConstraints; ++i)
        ppd += "*UIConstraints: " + anyMember() + " " + anyMember() + "\n";
    for (int i = 0; i < groups; ++i) {
        // Each cupsUIConstraints line names three random members inside one quoted value.
        ppd += "*cupsUIConstraints g" + QByteArray::number(i) + ": \"" + anyMember() + " " + anyMember() + " "
               + anyMember() + "\"\n";
    }
    return ppd;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // values.at throws on an empty vector; main only calls this with runs >= 1 or with 7 entries.
    return values.at(values.size() / 2);
}

// The process's peak resident memory so far, in KB.
long peakKb()
{
    // Linux only: VmHWM in /proc/self/status is the resident high-water mark, and -1 means it
    // could not be read.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// One child run: nothing, libcups' parse, or the whole model load.
int peakChild(const QByteArray &what, const QByteArray &path)
{
    if (what == "libcups") {
        ppd_file_t *ppd = ppdOpenFile(path.constData());
        if (!ppd)
            return 2;
        ppdLocalize(ppd);
        // The peak is read while the parsed file is still open.
        const long peak = peakKb();
        ppdClose(ppd);
        std::printf("%ld\n", peak);
    } else if (what == "model") {
        ppd_file_t *ppd = ppdOpenFile(path.constData());
        if (!ppd)
            return 2;
        // The model is loaded from an open file as in the timed runs; ppdClose comes before the
        // reading, but the high-water mark already includes that memory.
        OptionModel *model = new OptionModel;
        OptionModel::loadFromPPD(ppd, model);
        ppdClose(ppd);
        const long peak = peakKb();
        delete model;
        std::printf("%ld\n", peak);
    } else {
        // The baseline: a process that only starts, against which the other two are measured net.
        std::printf("%ld\n", peakKb());
    }
    return 0;
}

double childPeakKb(const QString &what, const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-child"), what, path});
    child.waitForFinished(60000);
    // The child prints one number; empty or unreadable output converts to 0.
    return child.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    // Child runs are dispatched before QCoreApplication is created, so all three kinds of child,
    // the baseline included, start the same way.
    if (argc == 4 && QByteArray(argv[1]) == "--peak-child")
        return peakChild(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    int runs = 15;
    bool huge = false;
    QString keep;
    // A positive integer sets the run count; anything else that is not a known flag, such as "0"
    // or "abc", prints the usage and exits with 2.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--huge")
            huge = true;
        else if (arg == "--keep" && i + 1 < argc)
            keep = QFile::decodeName(argv[++i]);
        else if (arg.toInt() > 0)
            runs = arg.toInt();
        else {
            std::fprintf(stderr, "usage: %s [runs] [--huge] [--keep FILE]\n", argv[0]);
            return 2;
        }
    }

    QTemporaryDir dir;
    // With --keep the PPD is written to that path and left there; otherwise it lives in the
    // temporary directory, which is removed at exit.
    const QString path = keep.isEmpty() ? dir.filePath(QStringLiteral("bench.ppd")) : keep;
    // The huge form: 14 fixed and 986 plain options; 11 crowded choices of
    // 2,667 / 4 lines each and 2,667 random lines make 10,000 UIConstraints.
    const QByteArray text = huge ? generatePpd(986, 2667, 400) : generatePpd(400, 4000, 400);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 2;
    }
    file.close();
    // Encoded in the local file-name encoding, because libcups takes a char path.
    const QByteArray name = QFile::encodeName(path);

    std::vector<double> bare;
    std::vector<double> ours;
    int options = 0;
    int conflicts = 0;
    int groups = 0;
    int pairConstraints = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The libcups figure covers opening and localizing together.
        ppd_file_t *ppd = ppdOpenFile(name.constData());
        if (!ppd) {
            std::fprintf(stderr, "libcups cannot open %s\n", name.constData());
            return 2;
        }
        ppdLocalize(ppd);
        bare.push_back(timer.nsecsElapsed() / 1e6);
        // The number of constraint records libcups built from the file.
        pairConstraints = ppd->num_consts;
        ppdClose(ppd);

        // The second open is done before the timer restarts, so ours times loadFromPPD alone on a
        // freshly opened file.
        ppd = ppdOpenFile(name.constData());
        OptionModel *model = new OptionModel;
        timer.restart();
        OptionModel::loadFromPPD(ppd, model);
        ours.push_back(timer.nsecsElapsed() / 1e6);
        ppdClose(ppd);
        // The file is the same on every run, so the model's counts are taken once.
        if (run == 0) {
            options = model->options().size();
            for (const QByteArray &line : modelDumpLines(*model)) {
                // The bool from startsWith adds 0 or 1.
                conflicts += line.startsWith("conflict ");
                groups += line.startsWith("group ");
            }
        }
        delete model;
    }

    const double bareMs = median(bare);
    const double oursMs = median(ours);
    std::printf("PPD: %lld bytes, %d UIConstraints; model: %d options, %d declared conflicts, %d groups\n",
                static_cast<long long>(text.size()), pairConstraints, options, conflicts, groups);
    std::printf("median of %d runs\n", runs);
    std::printf("ppdOpenFile + ppdLocalize: %8.2f ms\n", bareMs);
    std::printf("OptionModel::loadFromPPD:  %8.2f ms\n", oursMs);
    std::printf("ratio: %.2f\n", oursMs / bareMs);
    if (huge) {
        std::vector<double> base, parse, load;
        // The three kinds of child take turns within each round, so slow drift of the machine
        // affects them alike.
        for (int run = 0; run < 7; ++run) {
            base.push_back(childPeakKb(QStringLiteral("baseline"), path));
            parse.push_back(childPeakKb(QStringLiteral("libcups"), path));
            load.push_back(childPeakKb(QStringLiteral("model"), path));
        }
        const double b = median(base), p = median(parse), m = median(load);
        std::printf("peak memory, median of 7 processes each: start %.0f KB; libcups parse %.0f KB; "
                    "model load %.0f KB\n", b, p, m);
        // The second ratio subtracts the start-up peak. With a start of 10000 KB, a libcups peak
        // of 30000 and a model peak of 50000, it gives 40000 / 20000 = 2.00, against 1.67 for the
        // raw ratio.
        std::printf("model peak / libcups peak: %.2f; net of the start: %.2f\n", m / p, (m - b) / (p - b));
    }
    return 0;
}
