// Runs an XML fuzz target without libFuzzer: over the files named on the
// command line and over mutations of them from a fixed seed, so that the
// build's own compiler and the test suite exercise it too. The mutations are
// the ones that matter to an XML reader: stray bytes, torn and repeated
// stretches of markup, references and declarations dropped in anywhere.
//   replay [--rounds N] file...    (see replayseeds.h)

#include "replayseeds.h"

#include <QByteArray>

#include <random>

namespace {

const char *const kTokens[] = {"<", ">", "/>", "&", "&#1;", "&lt", "\"", "'", "=", "<!--", "-->", "<![CDATA[", "]]>",
    "<?xml version='1.0'?>", "<!DOCTYPE DaxoXML>", "<!DOCTYPE DaxoXML [<!ENTITY a \"aa\">]>", "&a;", "<a>", "</a>",
    "\xc3\xa9", "\xff", "\r\n"};
const char *const kValues[] = {"", "0", "1", "-1", "18", "4294967296", "12.5", "1e308", "-0", "4.9e-324", " 7 ", "abc",
    "Autre", "Oui", "seche", "HT1", "&#xd;&#xa;&#x9;", "&amp;&lt;&gt;&quot;", "\xc3\xa9\xf0\x9f\x94\x8c"};
const char *const kAttributes[] = {" num=\"3\"", " res=\"1\"", " x=\"2\"", " text=\"t\"", " val=\"Autre\"",
    " sans_resultat=\"1\"", " type=\"HT1\"", " encours=\"en\""};

template<size_t N> const char *pick(const char *const (&list)[N], std::mt19937 &rng)
{
    return list[rng() % N];
}

// Start of a random line, and the line itself (elements sit one to a line).
QByteArray lineAt(const QByteArray &input, int at, int *start)
{
    *start = input.lastIndexOf('\n', at) + 1;
    int end = input.indexOf('\n', at);
    end = end < 0 ? input.size() : end + 1;
    return input.mid(*start, end - *start);
}

QByteArray mutate(QByteArray input, std::mt19937 &rng)
{
    // Mostly gentle edits that keep the document well-formed, so that the
    // reading code behind the parser gets exercised, plus a few that break it.
    const int edits = int(rng() % 3) + 1;
    for (int e = 0; e < edits && !input.isEmpty(); ++e) {
        const int at = int(rng() % uint32_t(input.size()));
        int start = 0;
        switch (rng() % 8) {
        case 0: { // another attribute value
            const int open = input.indexOf("=\"", at);
            const int close = open < 0 ? -1 : input.indexOf('"', open + 2);
            if (close > 0)
                input.replace(open + 2, close - open - 2, pick(kValues, rng));
            break;
        }
        case 1: { // one more attribute
            const int tag = input.indexOf('<', at);
            const int space = tag < 0 ? -1 : input.indexOf(' ', tag);
            if (space > 0)
                input.insert(space, pick(kAttributes, rng));
            break;
        }
        case 2: { // a repeated element
            const QByteArray line = lineAt(input, at, &start);
            input.insert(start, line);
            break;
        }
        case 3: { // two elements swapped
            const QByteArray first = lineAt(input, at, &start);
            input.remove(start, first.size());
            if (!input.isEmpty())
                lineAt(input, int(rng() % uint32_t(input.size())), &start);
            input.insert(start, first);
            break;
        }
        case 4: { // an element dropped
            // The line first: the order in which arguments are evaluated is
            // unspecified, and start is set by lineAt().
            const int length = lineAt(input, at, &start).size();
            input.remove(start, length);
            break;
        }
        case 5:
            input[at] = char(rng() % 256);
            break;
        case 6:
            input.insert(at, pick(kTokens, rng));
            break;
        default:
            input.truncate(at);
            break;
        }
    }
    return input;
}

} // namespace

int main(int argc, char **argv)
{
    return replaySeeds(argc, argv, mutate);
}
