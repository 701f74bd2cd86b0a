// kvx2sim: a stand-in for the KVX2 instrument on a pseudo-terminal.
//
// It opens a pseudo-terminal, prints the device path to open as the first line
// of its standard output, and answers the instrument's commands as the real
// instrument does. It keeps ten stored records and the parameter table, carries
// the boot loader that takes a new firmware, and can run a live test sequence on
// its own. Technicians rehearse with it; the tests and the demo use it in place
// of the hardware.
//
// A live test starts on SIGUSR1, on the line "test" typed on standard input,
// or every --test-every seconds. SIGTERM or "quit" ends it. SIGUSR2 toggles
// silence; "silence" and "wake" on standard input set and clear it. A silent
// instrument still reads and logs commands but answers none and runs no live
// test; the line on the wire when it falls silent is finished, the rest of
// what was queued is lost.
//
// Every command received is logged on standard error as "kvx2sim: < COMMAND";
// boot-loader answers as "kvx2sim: > LINE" once sent.
//
// Firmware commands and answers (each line ends with a blank and a CR):
//   TEST 05          Conf: Stack_Used 412
//   INFO 00          Enreg_en_cours n         (n: newest record, --record, 42)
//   INFO 04          nothing (the PC's keep-alive)
//   TEST1 06 k       the k-th most recent record (k = 1 to 10), framed by
//                    Recup_courbe debut ... Recup_courbe fin, as in a live test
//   RESET 03         Clear_enreg ok; every stored record is erased, the count n
//                    goes on. An erased or never-filled slot replays as the bare
//                    frame Recup_courbe debut 00 0 / Recup_courbe fin 00 00 0.
//   PARAM 00         PARAM pp v, one line per position: 01 10, 02 0, 03 0,
//                    12 7700, 13 30, 14 1, 15 0 (or as --param sets them)
//   PARAM p v name   v is stored; echo PARAM pp v name
//   EEPROM 01        Inf: recu:EEPROM ok
//   anything else    Inf: commande_inconnue <first field>
//   RESET 00         enters the boot loader, below
//
// Records. Record n is built from n alone: its verdicts, curves, ratios, range
// ("Gamme" cycles 20kV, 15kV, 10kV, 5kV with n) and identity differ from its
// neighbours' and are the same on every run. "TEST1 06 k" sends record n-k+1;
// --dump-record K F writes the lines "TEST1 06 K" would send right after start
// (the other options apply: --record, --points, --record-file) to F, one per
// text line without its CR, and exits. A live test adds record n+1. The
// ratios fit a 20 kV / 410 V transformer (48.78, each phase within +-0.3 %),
// but for a record whose number ends in 7: its phase B is 1.2 % high.
//
// --mute WORD (repeatable): a command that starts with WORD is logged, then
// neither carried out nor answered ("--mute PARAM", "--mute 'TEST1 06'",
// "--mute EEPROM", "--mute 'RESET 03'", also boot-loader commands).
// --param POSITION VALUE (repeatable): the parameter table starts with it.
//
// Boot loader. Every line below ends with a blank and a CR, as the instrument's
// own lines do; only the first field is meant to be compared.
//
//   RESET 00          (from the firmware, or inside the boot loader: it restarts)
//                     after 100 ms: TITRE DAXO bootloader KVX2 V1.2
//                     after 120 ms: BOOT pret
//   DAXOBOOTP hhhh    page hhhh (four hex digits, 0000 to 01FF) selected, its
//                     buffer emptied:           PAGE hhhh ok
//                     not four hex digits or beyond 01FF: PAGE erreur <field>
//   DAXOBOOTF <text>  text = 512 bytes as 1024 hex digits, then their sum modulo
//                     256 as two hex digits. Taken: FILL ok cc
//                     refused, buffer left empty:
//                       sum differs:        crc erreur <computed> <received>
//                       not 1026 digits:    crc erreur longueur <n>
//                       not a hex digit:    crc erreur caractere <position>
//   DAXOBOOTW         the buffer is written to the page; after --page-write-ms:
//                     WRITE hhhh ok         (the buffer is then empty)
//                     nothing filled since the page was selected or last
//                     written: WRITE hhhh erreur vide; no page: WRITE erreur page
//   DAXOBOOTQ 00      the firmware starts; after 50 ms: -------------START--------------
//                     and the normal command set answers again
//   DAXOBOOTR         PAGE hhhh <the stored page as a page text>
//   DAXOBOOTB         BOOT ram ok
//   other DAXOBOOT... BOOT inconnu <command>
// Any other command is ignored by the boot loader (logged, not answered), and no
// live test runs in it. Pages never written read as erased flash (FF).
//
// Only DAXOBOOTQ 00 leaves the boot loader. Like the instrument's, it holds
// its half-written image through whatever happens on the PC's side: the
// program closing the port mid-update (a pulled cable, as the port sees it),
// the program ending and a new one opening the port. Until the update is run
// again to its end it answers boot-loader commands only; the instrument's
// probe (TEST 05), its ping and every other firmware command go unanswered.
// A command cut short when the port closed stays at the head of the boot
// loader's line buffer, as on the instrument: the next line ends it (and is
// answered, if at all, as that joined command).
//   --boot-loader         start in the boot loader, as an instrument switched
//                         on after an update was cut.
//
// Boot-loader faults, to show each failure path:
//   --drop-answer N       the answer lines of the N-th boot-loader command are
//                         not sent, once; the command itself is carried out.
//                         Commands are "RESET 00" and DAXOBOOT..., counted from 1
//                         since start (muted ones not counted): in an update, 1
//                         is "RESET 00", then page i is selected by 2+3i, filled
//                         by 3+3i, written by 4+3i.
//   --corrupt-page K      page K (decimal) is stored with its first byte
//                         inverted; the answer is the normal WRITE hhhh ok, since
//                         the boot loader does not read a page back.
//   --boot-silent-from K  selecting page K or above hangs the boot loader: it
//                         neither carries out nor answers anything any more.
//   --flash-file F        after every page write, F holds the flash: pages 0 to
//                         the highest written, 512 bytes each, erased ones FF.
//   --page-write-ms N     time a page write takes before its answer (default 5).

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <random>
#include <string>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

struct Options
{
    bool pace = false; // emit at the real line rate
    bool silent = false; // read commands, answer none
    long garbage = 0; // answer each command with this many bytes without a CR
    long vanishAfter = -1; // during a transfer, disappear after this many lines
    int splitMs = 0; // send each answer in two halves this far apart
    int points = 250; // points per curve
    double testEvery = 0; // seconds between automatic live tests (0: never)
    int firstRecord = 42; // number of the newest stored record
    std::string recordFile; // send this file's lines as every record instead
    std::string dumpFile; // append the lines of each live test to this file
    int pageWriteMs = 5; // time the boot loader takes to write a flash page
    std::string flashFile; // the flash as the boot loader left it, after each page write
    long dropAnswer = 0; // drop the answer to this boot-loader command (1 = "RESET 00")
    int corruptPage = -1; // store this page with its first byte inverted
    int bootSilentFrom = -1; // the boot loader hangs when this page is selected
    bool startInBoot = false; // start in the boot loader (an update was cut)
    std::vector<std::string> mute; // commands starting with one of these are ignored
    std::map<int, int> params; // parameter positions set on the command line
    int dumpRecord = 0; // write what "TEST1 06 k" sends for this k to dumpRecordFile, and exit
    std::string dumpRecordFile;
};

constexpr int kPageBytes = 512;
constexpr int kPageCount = 512; // 256 KB of flash
constexpr int kRestartMs = 100; // from a reset to the boot loader's first line
constexpr int kStartMs = 50; // from leaving the boot loader to the firmware's first line

constexpr double kBytesPerMs = 115200.0 / 10.0 / 1000.0; // 10 bits a byte on the wire
// The largest burst a paced output may send at once: under 3 ms of line time,
// so the rate holds over any window longer than that.
constexpr double kBurstBytes = 32.0;

volatile sig_atomic_t g_startTest = 0;
volatile sig_atomic_t g_silenceToggles = 0; // counts SIGUSR2, so none is lost
volatile sig_atomic_t g_quit = 0;

void onSignal(int sig)
{
    if (sig == SIGUSR1)
        g_startTest = 1;
    else if (sig == SIGUSR2)
        g_silenceToggles = g_silenceToggles + 1;
    else
        g_quit = 1;
}

long long nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

double nowPreciseMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// A little deterministic mixing so that record n always looks the same.
unsigned mix(unsigned a, unsigned b)
{
    unsigned h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

std::string fmt(const char *f, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char *f, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, f);
    vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

// Lines of one test record, each ended by a CR. Fields are single blanks apart;
// a compared word is never the last field, as the instrument sends them.
std::vector<std::string> recordLines(int number, int points)
{
    std::vector<std::string> lines;
    lines.push_back(fmt("Recup_courbe debut %02d %d \r", number % 100, number));
    lines.push_back(fmt("IDENT KVX2 V501 SN%04d \r", 1000 + number % 97));
    lines.push_back("Titre: Essai transformateur triphase \r");
    lines.push_back(fmt("Alim %d.%d V \r", 7 + int(mix(number, 1) % 2), int(mix(number, 2) % 10)));
    auto verdict = [number](int test) -> std::string {
        const unsigned h = mix(unsigned(number), unsigned(test));
        if (h % 11 == 0)
            return fmt("RESULT %02d Test_clear CORRECT 0 \r", test);
        if (h % 7 == 0)
            return fmt("RESULT %02d T%02d DEFAUT 1 \r", test, test);
        return fmt("RESULT %02d T%02d CORRECT 0 \r", test, test);
    };
    for (int t = 1; t <= 13; ++t)
        lines.push_back(verdict(t));
    const int wireCurves[6] = {0, 1, 2, 4, 5, 6};
    for (int c = 0; c < 6; ++c) {
        lines.push_back(fmt("Voie %d %s \r", c + 1, c < 3 ? "HT" : "bt"));
        const double amplitude = (c < 3 ? 900.0 : 420.0) + mix(number, c) % 60;
        const double phase = (c % 3) * 2.0 * M_PI / 3.0;
        for (int x0 = 0; x0 < points; x0 += 10) {
            std::string line = fmt("V. %d P %d Y", wireCurves[c], x0);
            for (int k = 0; k < 10; ++k) {
                const int x = x0 + k;
                const double y = 2048 + amplitude * std::sin(2.0 * M_PI * x / 125.0 + phase)
                    + double(mix(number * 7919 + c, x) % 9) - 4.0;
                line += fmt(" %d", int(std::lround(y)));
            }
            line += " \r";
            lines.push_back(line);
        }
        lines.push_back(verdict(14 + c));
    }
    // The line-voltage ratio of a 20 kV / 410 V (Dyn11) transformer, each
    // phase within +-0.3 %; a record whose number ends in 7 has a phase 1.2 %
    // high (a shorted turn), out of the +-0.5 % tolerance.
    for (int v = 0; v < 3; ++v) {
        const double nominal = 20000.0 / 410.0;
        double deviation = (int(mix(number, 40 + v) % 601) - 300) / 100000.0;
        if (number % 10 == 7 && v == 1)
            deviation = 0.012;
        lines.push_back(fmt("RAPPORT %d R %.3f U \r", v, nominal * (1.0 + deviation)));
    }
    static const char *const ranges[] = {"20kV", "15kV", "10kV", "5kV"};
    lines.push_back(fmt("Gamme %s x \r", ranges[unsigned(number) % 4])); // neighbours never share one
    lines.push_back(fmt("TempsUse: %d s \r", 40 + int(mix(number, 5) % 20)));
    lines.push_back(fmt("Recup_courbe fin %02d 00 %d \r", number % 100, number));
    return lines;
}

// Instrument lines as a text file keeps them: one a line, LF for the CR.
void writeLines(FILE *f, const std::vector<std::string> &lines)
{
    for (const std::string &l : lines)
        std::fprintf(f, "%.*s\n", int(l.size() - 1), l.c_str());
}

class Instrument
{
public:
    Instrument(int fd, const Options &opt)
        : m_fd(fd)
        , m_opt(opt)
        , m_newest(opt.firstRecord)
    {
        // Position -> value; 13 power-off delay, 14 start-up range, 12 battery
        // threshold, 3 short-circuit patch.
        m_params = {{1, 10}, {2, 0}, {3, 0}, {12, 7700}, {13, 30}, {14, 1}, {15, 0}};
        for (const auto &p : opt.params)
            m_params[p.first] = p.second;
        m_inBoot = opt.startInBoot;
    }

    void onBytes(const char *data, size_t n)
    {
        for (size_t i = 0; i < n; ++i) {
            if (data[i] == '\r') {
                handle(m_cmd);
                m_cmd.clear();
            } else if (data[i] != '\n' && m_cmd.size() < 4096) {
                m_cmd += data[i];
            }
        }
    }

    void startLiveTest()
    {
        if (m_opt.silent || m_inBoot) {
            std::fprintf(stderr, "kvx2sim: live test skipped, %s\n", m_opt.silent ? "silent" : "in boot loader");
            return;
        }
        ++m_newest;
        std::fprintf(stderr, "kvx2sim: live test, record %d\n", m_newest);
        const std::vector<std::string> lines = record(m_newest);
        if (!m_opt.dumpFile.empty()) {
            if (FILE *f = std::fopen(m_opt.dumpFile.c_str(), "a")) {
                writeLines(f, lines);
                std::fclose(f);
            }
        }
        sendTransfer(lines);
    }

    bool silent() const { return m_opt.silent; }

    /// The lines "TEST1 06 k" sends: the k-th most recent record.
    std::vector<std::string> storedRecord(int k) const { return record(m_newest - k + 1); }

    // A silent instrument stops talking at once: the line on the wire is
    // finished, whatever was still to come is lost.
    void setSilent(bool on)
    {
        m_opt.silent = on;
        const size_t dropped = on ? dropPending() : 0;
        std::fprintf(stderr, "kvx2sim: %s", on ? "silence" : "wake");
        if (dropped > 0)
            std::fprintf(stderr, ", %zu bytes dropped", dropped);
        std::fprintf(stderr, "\n");
    }

    // Writes what the line rate allows; returns the poll time-out to use.
    int pump()
    {
        const long long now = nowMs();
        if (m_opt.pace) {
            // Refill once per pass from the real time elapsed: the allowance must
            // not grow with the number of chunks waiting.
            const double t = nowPreciseMs();
            m_credit = std::min(m_credit + (t - m_lastRefill) * kBytesPerMs, kBurstBytes);
            m_lastRefill = t;
        }
        while (!m_out.empty()) {
            Chunk &c = m_out.front();
            if (c.notBefore > now)
                return int(c.notBefore - now);
            size_t allowed = c.bytes.size() - c.sent;
            if (m_opt.pace) {
                allowed = std::min(allowed, size_t(m_credit));
                if (allowed == 0)
                    return std::max(1, int(std::ceil((1.0 - m_credit) / kBytesPerMs)));
            }
            const ssize_t w = ::write(m_fd, c.bytes.data() + c.sent, allowed);
            if (w < 0) {
                if (errno == EAGAIN || errno == EINTR)
                    return 2;
                std::perror("kvx2sim: write");
                std::exit(1);
            }
            if (m_opt.pace)
                m_credit -= double(w);
            c.sent += size_t(w);
            if (c.sent == c.bytes.size()) {
                if (c.logged)
                    std::fprintf(stderr, "kvx2sim: > %.*s\n", int(c.bytes.size() - 1), c.bytes.c_str());
                if (c.lineOfTransfer && m_opt.vanishAfter >= 0 && ++m_transferLines >= m_opt.vanishAfter) {
                    std::fprintf(stderr, "kvx2sim: vanishing mid-transfer\n");
                    std::exit(0);
                }
                m_out.pop_front();
            }
        }
        return -1;
    }

private:
    struct Chunk
    {
        std::string bytes;
        size_t sent = 0;
        long long notBefore = 0;
        bool lineOfTransfer = false;
        bool logged = false; // boot-loader answers show in the log once sent
    };

    void send(const std::string &line, bool ofTransfer = false)
    {
        if (m_opt.splitMs > 0 && line.size() > 1 && !ofTransfer) {
            const size_t half = line.size() / 2;
            m_out.push_back({line.substr(0, half), 0, 0, false});
            m_out.push_back({line.substr(half), 0, nowMs() + m_opt.splitMs, false});
            return;
        }
        m_out.push_back({line, 0, 0, ofTransfer});
    }

    // Drops the output that has not started yet; returns its size in bytes.
    size_t dropPending()
    {
        const size_t keep = !m_out.empty() && m_out.front().sent > 0 ? 1 : 0;
        size_t dropped = 0;
        while (m_out.size() > keep) {
            dropped += m_out.back().bytes.size();
            m_out.pop_back();
        }
        return dropped;
    }

    std::vector<std::string> record(int number) const
    {
        if (number <= m_erasedThrough) {
            // An empty slot still comes framed, with nothing inside.
            return {"Recup_courbe debut 00 0 \r", "Recup_courbe fin 00 00 0 \r"};
        }
        if (m_opt.recordFile.empty())
            return recordLines(number, m_opt.points);
        // A prepared record: each line of the file as one instrument line.
        std::vector<std::string> lines;
        if (FILE *f = std::fopen(m_opt.recordFile.c_str(), "r")) {
            char buf[4096];
            while (std::fgets(buf, sizeof buf, f)) {
                std::string l = buf;
                while (!l.empty() && (l.back() == '\n' || l.back() == '\r'))
                    l.pop_back();
                lines.push_back(l + "\r");
            }
            std::fclose(f);
        }
        return lines;
    }

    void sendTransfer(const std::vector<std::string> &lines)
    {
        m_transferLines = 0;
        for (const std::string &l : lines)
            send(l, true);
    }

    static std::vector<std::string> fields(const std::string &cmd)
    {
        std::vector<std::string> out;
        size_t pos = 0;
        while (pos <= cmd.size()) {
            const size_t sp = cmd.find(' ', pos);
            const std::string f = cmd.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
            if (!f.empty())
                out.push_back(f);
            if (sp == std::string::npos)
                break;
            pos = sp + 1;
        }
        return out;
    }

    void handle(const std::string &cmd)
    {
        std::fprintf(stderr, "kvx2sim: < %s\n", cmd.c_str());
        if (m_opt.silent)
            return;
        for (const std::string &word : m_opt.mute) {
            if (cmd.compare(0, word.size(), word) == 0) {
                std::fprintf(stderr, "kvx2sim: muted %s\n", word.c_str());
                return;
            }
        }
        if (m_opt.garbage > 0) {
            std::string junk;
            std::mt19937 rng(unsigned(m_opt.garbage));
            for (long i = 0; i < m_opt.garbage; ++i) {
                char ch = char(32 + rng() % 95);
                junk += ch;
            }
            send(junk);
            return;
        }
        const std::vector<std::string> f = fields(cmd);
        if (f.empty())
            return;
        const std::string &k = f[0];
        const std::string a1 = f.size() > 1 ? f[1] : "";
        if (m_inBoot || (k == "RESET" && a1 == "00")) {
            handleBoot(f);
            return;
        }
        if (k == "TEST" && a1 == "05") {
            send("Conf: Stack_Used 412 \r");
        } else if (k == "INFO" && a1 == "00") {
            send(fmt("Enreg_en_cours %d \r", m_newest));
        } else if (k == "INFO" && a1 == "04") {
            // Keep-alive from the PC: taken silently.
        } else if (k == "TEST1" && a1 == "06" && f.size() > 2) {
            const int which = std::atoi(f[2].c_str());
            if (which >= 1 && which <= 10)
                sendTransfer(storedRecord(which));
        } else if (k == "RESET" && a1 == "03") {
            // The count goes on; only the slots are emptied.
            m_erasedThrough = m_newest;
            std::fprintf(stderr, "kvx2sim: records up to %d erased\n", m_newest);
            send("Clear_enreg ok \r");
        } else if (k == "PARAM" && a1 == "00") {
            for (const auto &p : m_params)
                send(fmt("PARAM %02d %d \r", p.first, p.second));
        } else if (k == "PARAM" && f.size() > 2) {
            const int pos = std::atoi(a1.c_str());
            m_params[pos] = std::atoi(f[2].c_str());
            send(fmt("PARAM %02d %d %s \r", pos, m_params[pos], f.size() > 3 ? f[3].c_str() : "x"));
        } else if (k == "EEPROM" && a1 == "01") {
            send("Inf: recu:EEPROM ok \r");
        } else {
            send(fmt("Inf: commande_inconnue %s \r", k.c_str()));
        }
    }

    static bool parseHex(const std::string &text, size_t pos, size_t len, unsigned &value)
    {
        value = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            const char c = text[i];
            const int d = c >= '0' && c <= '9' ? c - '0'
                : c >= 'A' && c <= 'F'         ? c - 'A' + 10
                : c >= 'a' && c <= 'f'         ? c - 'a' + 10
                                               : -1;
            if (d < 0)
                return false;
            value = value * 16 + unsigned(d);
        }
        return true;
    }

    // Boot-loader answers go out after delayMs, unless this command's answer is
    // the one to drop.
    void bootSend(const std::string &line, long long delayMs = 0)
    {
        if (m_dropThisAnswer)
            return;
        m_out.push_back({line, 0, delayMs > 0 ? nowMs() + delayMs : 0, false, true});
    }

    void handleBoot(const std::vector<std::string> &f)
    {
        const std::string &k = f[0];
        const std::string a1 = f.size() > 1 ? f[1] : "";
        const bool reset = k == "RESET" && a1 == "00";
        if (!reset && k.compare(0, 8, "DAXOBOOT") != 0) {
            // The boot loader knows nothing of the firmware's commands.
            std::fprintf(stderr, "kvx2sim: boot loader ignores %s\n", k.c_str());
            return;
        }
        if (m_bootHung)
            return;
        const long n = ++m_bootCommands;
        m_dropThisAnswer = n == m_opt.dropAnswer;
        if (m_dropThisAnswer)
            std::fprintf(stderr, "kvx2sim: answer to boot-loader command %ld dropped\n", n);

        if (reset) {
            // Also from inside the boot loader: the reset lines restart it. What
            // the processor had not started to send before it restarted is lost.
            dropPending();
            m_inBoot = true;
            m_page = -1;
            m_filled = false;
            std::fprintf(stderr, "kvx2sim: boot loader\n");
            bootSend("TITRE DAXO bootloader KVX2 V1.2 \r", kRestartMs);
            bootSend("BOOT pret \r", kRestartMs + 20);
        } else if (k == "DAXOBOOTP") {
            unsigned page = 0;
            if (a1.size() != 4 || !parseHex(a1, 0, 4, page) || page >= unsigned(kPageCount)) {
                m_page = -1;
                bootSend(fmt("PAGE erreur %s \r", a1.empty() ? "-" : a1.c_str()));
                return;
            }
            if (m_opt.bootSilentFrom >= 0 && int(page) >= m_opt.bootSilentFrom) {
                m_bootHung = true;
                std::fprintf(stderr, "kvx2sim: boot loader hangs at page %04X\n", page);
                return;
            }
            m_page = int(page);
            m_filled = false;
            bootSend(fmt("PAGE %04X ok \r", page));
        } else if (k == "DAXOBOOTF") {
            fillPage(a1);
        } else if (k == "DAXOBOOTW") {
            writePage();
        } else if (k == "DAXOBOOTQ") {
            dropPending();
            m_inBoot = false;
            std::fprintf(stderr, "kvx2sim: firmware starts\n");
            bootSend("-------------START-------------- \r", kStartMs);
        } else if (k == "DAXOBOOTR") {
            if (m_page < 0) {
                bootSend("PAGE erreur - \r");
                return;
            }
            const std::vector<unsigned char> bytes = flashPage(m_page);
            std::string text;
            unsigned sum = 0;
            for (unsigned char b : bytes) {
                text += fmt("%02X", b);
                sum += b;
            }
            bootSend(fmt("PAGE %04X %s%02X \r", unsigned(m_page), text.c_str(), sum & 0xFF));
        } else if (k == "DAXOBOOTB") {
            bootSend("BOOT ram ok \r");
        } else {
            bootSend(fmt("BOOT inconnu %s \r", k.c_str()));
        }
    }

    // The page text is 512 bytes in hex and their sum modulo 256 in hex; a page
    // that does not add up is refused and leaves the page buffer empty.
    void fillPage(const std::string &text)
    {
        m_filled = false;
        if (text.size() != size_t(kPageBytes * 2 + 2)) {
            bootSend(fmt("crc erreur longueur %zu \r", text.size()));
            return;
        }
        std::vector<unsigned char> bytes(kPageBytes);
        unsigned sum = 0;
        for (int i = 0; i < kPageBytes; ++i) {
            unsigned v = 0;
            if (!parseHex(text, size_t(i) * 2, 2, v)) {
                bootSend(fmt("crc erreur caractere %d \r", i * 2));
                return;
            }
            bytes[size_t(i)] = (unsigned char)v;
            sum += v;
        }
        unsigned given = 0;
        if (!parseHex(text, size_t(kPageBytes) * 2, 2, given)) {
            bootSend(fmt("crc erreur caractere %d \r", kPageBytes * 2));
            return;
        }
        if ((sum & 0xFF) != given) {
            bootSend(fmt("crc erreur %02X %02X \r", sum & 0xFF, given));
            return;
        }
        m_pageBuffer = bytes;
        m_filled = true;
        bootSend(fmt("FILL ok %02X \r", given));
    }

    void writePage()
    {
        if (m_page < 0) {
            bootSend("WRITE erreur page \r");
            return;
        }
        if (!m_filled) {
            bootSend(fmt("WRITE %04X erreur vide \r", unsigned(m_page)));
            return;
        }
        std::vector<unsigned char> stored = m_pageBuffer;
        if (m_page == m_opt.corruptPage) {
            // A bad write goes unnoticed: the boot loader does not read back.
            stored[0] ^= 0xFF;
            std::fprintf(stderr, "kvx2sim: page %04X stored with its first byte inverted\n", unsigned(m_page));
        }
        m_flash[m_page] = stored;
        m_filled = false; // writing a page empties the buffer
        saveFlash();
        std::fprintf(stderr, "kvx2sim: page %04X written\n", unsigned(m_page));
        bootSend(fmt("WRITE %04X ok \r", unsigned(m_page)), m_opt.pageWriteMs);
    }

    std::vector<unsigned char> flashPage(int page) const
    {
        const auto it = m_flash.find(page);
        return it != m_flash.end() ? it->second : std::vector<unsigned char>(kPageBytes, 0xFF); // erased
    }

    void saveFlash() const
    {
        if (m_opt.flashFile.empty() || m_flash.empty())
            return;
        // Written aside and renamed, so a reader never sees half a flash.
        const std::string tmp = m_opt.flashFile + ".tmp";
        FILE *f = std::fopen(tmp.c_str(), "wb");
        if (!f) {
            std::perror("kvx2sim: flash file");
            return;
        }
        for (int p = 0; p <= m_flash.rbegin()->first; ++p) {
            const std::vector<unsigned char> bytes = flashPage(p);
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        }
        std::fclose(f);
        std::rename(tmp.c_str(), m_opt.flashFile.c_str());
    }

    int m_fd;
    Options m_opt;
    int m_newest;
    int m_erasedThrough = 0; // records up to this number are erased (none below 1 exist)
    std::map<int, int> m_params;
    std::string m_cmd;
    std::deque<Chunk> m_out;
    double m_credit = 0;
    double m_lastRefill = nowPreciseMs();
    long m_transferLines = 0;

    bool m_inBoot = false;
    bool m_bootHung = false;
    long m_bootCommands = 0;
    bool m_dropThisAnswer = false;
    int m_page = -1;
    bool m_filled = false;
    std::vector<unsigned char> m_pageBuffer;
    std::map<int, std::vector<unsigned char>> m_flash;
};

void usage()
{
    std::fprintf(stderr,
        "usage: kvx2sim [--pace] [--silent] [--garbage N] [--vanish-after LINES] [--split-ms MS]\n"
        "               [--points N] [--test-every SECONDS] [--record N] [--record-file F] [--dump F]\n"
        "               [--page-write-ms MS] [--flash-file F] [--drop-answer N] [--corrupt-page K]\n"
        "               [--boot-silent-from K] [--boot-loader] [--mute WORD]...\n"
        "               [--param POSITION VALUE]...\n"
        "               [--dump-record K F]\n");
}

} // namespace

int main(int argc, char **argv)
{
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char * {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--pace")
            opt.pace = true;
        else if (a == "--silent")
            opt.silent = true;
        else if (a == "--garbage")
            opt.garbage = std::atol(next());
        else if (a == "--vanish-after")
            opt.vanishAfter = std::atol(next());
        else if (a == "--split-ms")
            opt.splitMs = std::atoi(next());
        else if (a == "--points")
            opt.points = std::max(10, std::atoi(next()));
        else if (a == "--test-every")
            opt.testEvery = std::atof(next());
        else if (a == "--record")
            opt.firstRecord = std::atoi(next());
        else if (a == "--record-file")
            opt.recordFile = next();
        else if (a == "--dump")
            opt.dumpFile = next();
        else if (a == "--page-write-ms")
            opt.pageWriteMs = std::max(0, std::atoi(next()));
        else if (a == "--flash-file")
            opt.flashFile = next();
        else if (a == "--drop-answer")
            opt.dropAnswer = std::atol(next());
        else if (a == "--corrupt-page")
            opt.corruptPage = std::atoi(next());
        else if (a == "--boot-silent-from")
            opt.bootSilentFrom = std::atoi(next());
        else if (a == "--boot-loader")
            opt.startInBoot = true;
        else if (a == "--mute")
            opt.mute.push_back(next());
        else if (a == "--param") {
            const int position = std::atoi(next());
            opt.params[position] = std::atoi(next());
        } else if (a == "--dump-record") {
            opt.dumpRecord = std::atoi(next());
            opt.dumpRecordFile = next();
        } else {
            usage();
            return 2;
        }
    }

    if (opt.dumpRecord != 0) {
        if (opt.dumpRecord < 1 || opt.dumpRecord > 10) {
            usage();
            return 2;
        }
        FILE *f = std::fopen(opt.dumpRecordFile.c_str(), "w");
        if (!f) {
            std::perror("kvx2sim: dump record");
            return 1;
        }
        writeLines(f, Instrument(-1, opt).storedRecord(opt.dumpRecord));
        return std::fclose(f) == 0 ? 0 : 1;
    }

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("kvx2sim: pseudo-terminal");
        return 1;
    }
    const char *slaveName = ptsname(master);
    // Holding the far end open ourselves keeps the line raw and alive while the
    // program opens and closes the port between searches.
    const int slave = open(slaveName, O_RDWR | O_NOCTTY);
    if (slave < 0) {
        std::perror("kvx2sim: open slave");
        return 1;
    }
    termios tio;
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    tcsetattr(slave, TCSANOW, &tio);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    std::signal(SIGUSR1, onSignal);
    std::signal(SIGUSR2, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    std::signal(SIGPIPE, SIG_IGN);

    std::printf("%s\n", slaveName);
    std::fflush(stdout);

    Instrument instrument(master, opt);
    long long nextTest = opt.testEvery > 0 ? nowMs() + (long long)(opt.testEvery * 1000) : -1;
    bool stdinOpen = true;
    std::string stdinLine;
    sig_atomic_t silenceToggles = 0;
    while (!g_quit) {
        while (silenceToggles != g_silenceToggles) {
            ++silenceToggles;
            instrument.setSilent(!instrument.silent());
        }
        if (g_startTest) {
            g_startTest = 0;
            instrument.startLiveTest();
        }
        if (nextTest >= 0 && nowMs() >= nextTest) {
            instrument.startLiveTest();
            nextTest = nowMs() + (long long)(opt.testEvery * 1000);
        }
        int timeout = instrument.pump();
        if (timeout < 0 || timeout > 50)
            timeout = 50;
        pollfd fds[2] = {{master, POLLIN, 0}, {STDIN_FILENO, short(stdinOpen ? POLLIN : 0), 0}};
        if (poll(fds, stdinOpen ? 2 : 1, timeout) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN) {
            char buf[512];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n > 0)
                instrument.onBytes(buf, size_t(n));
        }
        if (stdinOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
            char buf[128];
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) {
                stdinOpen = false;
            } else {
                for (ssize_t i = 0; i < n; ++i) {
                    if (buf[i] != '\n') {
                        stdinLine += buf[i];
                        continue;
                    }
                    if (stdinLine == "test")
                        instrument.startLiveTest();
                    else if (stdinLine == "quit")
                        g_quit = 1;
                    else if (stdinLine == "silence")
                        instrument.setSilent(true);
                    else if (stdinLine == "wake")
                        instrument.setSilent(false);
                    stdinLine.clear();
                }
            }
        }
    }
    close(slave);
    close(master);
    return 0;
}
