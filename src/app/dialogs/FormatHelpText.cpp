/*
 * Holds the German help on format variables as a table and flattens it into one string. Sections
 * contain entries, and an entry has a name and ready-broken lines; FormatHelpText walks them in
 * table order, and AppendLine ends each piece with a line feed. The empty lines come from the loop
 * and not from the table, so a new entry needs only its name and its lines.
 */
#include "app/dialogs/FormatHelpText.h"

#include <string_view>
#include <vector>

namespace lumivane {

namespace {

// Holds views only, so the text behind them must outlive the entry; the string literals of the
// table last for the whole run.
struct HelpEntry {
    std::string_view Name;
    // The description as it is broken into lines; blanks at the end of a
    // line are kept.
    std::vector<std::string_view> Lines;
};

struct HelpSection {
    std::string_view Heading;
    std::vector<HelpEntry> Entries;
};

// Builds the table once, on the first call; later calls get a reference to the same object.
const std::vector<HelpSection>& HelpSections() {
    // A comma between two literals starts a new output line, while literals without a comma
    // between them are joined into one. In the entry for m, "unmittelbar " therefore ends the
    // first line and "der " stands on a line of its own. Adding or dropping a comma changes the
    // line breaks of the help.
    static const std::vector<HelpSection> sections = {
        {"Allgemein:",
         {
             {"$winamp$", {"Aktuell in Winamp gespielter Song"}},
             {"$countdown$28.05.2008-14:12:00$$",
              {"Countdown in Tagen, Stunden, Minuten und Sekunden auf einen, in dem obigen Format ",
               "angegeben, Zeitpunkt"}},
             {"$uptime$", {"Laufzeit des Systems in Tagen, Stunden, Minuten und Sekunden"}},
             {"$cpu$", {"Momentane Auslastung der CPU in %"}},
             {"$ram_total$", {"Größe des Arbeitsspeichers in MB"}},
             {"$ram_available$", {"Momentane Belegung des Arbeitsspeichers in MB"}},
             {"$news$https://www.tagesschau.de/xml/rss2/$$",
              {"Anzeige der jeweils aktuellsten News eines RSS-Feeds"}},
             {"$line_break$", {"Erzeugt einen Zeilen-Umbruch"}},
             {"$short$100$$", {"Begrenzt die Anzeige auf x-Zeichen"}},
         }},
        {"Datum und Zeit:",
         {
             {"d", {"Zeigt den Tag als Zahl ohne führende Null an (1-31)."}},
             {"dd", {"Zeigt den Tag als Zahl mit führender Null an (01-31)."}},
             {"ddd", {"Zeigt den Wochentag als Abkürzung (Son-Sam) an."}},
             {"dddd", {"Zeigt den ausgeschriebenen Wochentag (Sonntag-Samstag) an."}},
             {"m",
              {"Zeigt den Monat als Zahl ohne führende Null an (1-12). Wenn auf den Bezeichner m "
               "unmittelbar ",
               "der ",
               "Bezeichner h oder hh folgt, werden an Stelle des Monats die Minuten angezeigt."}},
             {"mm",
              {"Zeigt den Monat als Zahl mit führender Null an (01-12). Wenn auf den Bezeichner mm "
               "unmittelbar ",
               "der ",
               "Bezeichner h oder hh folgt, werden an Stelle des Monats die Minuten angezeigt."}},
             {"mmm", {"Zeigt den Monatsnamen als Abkürzung (Jan-Dez) an."}},
             {"mmmm", {"Zeigt den ausgeschriebenen Monatsnamen (Januar-Dezember) an."}},
             {"yy", {"Zeigt das Jahr als zweistellige Zahl an (00-99)."}},
             {"yyyy", {"Zeigt das Jahr als vierstellige Zahl an (0000-9999)."}},
             {"h", {"Zeigt die Stunde ohne führende Null an (0-23)."}},
             {"hh", {"Zeigt die Stunde mit führender Null an (00-23)."}},
             {"n", {"Zeigt die Minute ohne führende Null an (0-59)."}},
             {"nn", {"Zeigt die Minute mit führender Null an (00-59)."}},
             {"s", {"Zeigt die Sekunde ohne führende Null an (0-59)."}},
             {"ss", {"Zeigt die Sekunde mit führender Null an (00-59)."}},
             {"am/pm",
              {"Verwendet die 12-Stunden-Zeitanzeige für den vorhergehenden Bezeichner h oder hh "
               "und "
               "zeigt ",
               "alle Stunden ",
               "vor Mittag mit dem String 'am' und alle Stunden nach Mittag mit dem String 'pm' ",
               "an. ",
               "Der Bezeichner am/pm kann in Großbuchstaben, in Kleinbuchstaben oder in "
               "gemischter ",
               "Schreibweise ", "eingegeben werden. Die Ausgabe wird entsprechend angepasst."}},
             {"a/p",
              {"Verwendet die 12-Stunden-Zeitanzeige für den vorhergehenden Bezeichner h oder hh "
               "und "
               "zeigt ",
               "alle Stunden ",
               "vor Mittag mit dem Zeichen 'a' und alle Stunden nach Mittag mit dem Zeichen 'p' ",
               "an. ",
               "Der Bezeichner a/p kann in Großbuchstaben, in Kleinbuchstaben oder in gemischter ",
               "Schreibweise ", "eingegeben werden. Die Ausgabe wird entsprechend angepasst."}},
             {"'xx'/\"xx\"\t",
              {"Zeichen, die in einfache oder doppelte Anführungszeichen eingeschlossen sind, "
               "werden "
               "ohne ",
               "spezielle ", "Formatierung übernommen."}},
         }},
        {"Zeitzone:",
         {
             {"Asia/Tokyo",
              {"Im Feld Zeitzone der Optionen erhält ein Fenster die Zeitzone eines Ortes, z. B. ",
               "Europe/Berlin, America/New_York oder Asia/Tokyo. Alle Datums- und Zeitangaben und ",
               "der Zeitpunkt eines Countdowns gelten dann in dieser Zone, samt Sommerzeit; leer ",
               "bleibt es bei der Zeitzone des Systems. Der Wecker des Fensters geht nach ",
               "derselben Uhr."}},
         }},
    };
    return sections;
}

// An empty view adds just the line feed, which is how the empty lines are made.
void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += '\n';
}

} // namespace

// The text begins with "Allgemein:", an empty line, "$winamp$", its single description line and
// another empty line before the next name. It ends with the empty line that follows the last
// entry.
std::string FormatHelpText() {
    std::string text;
    bool first = true;
    for (const HelpSection& section : HelpSections()) {
        // The last entry of a section has already left one empty line, so this makes it two
        // between sections; the first section starts without any.
        if (!first)
            AppendLine(text, "");
        first = false;
        AppendLine(text, section.Heading);
        AppendLine(text, "");
        for (const HelpEntry& entry : section.Entries) {
            AppendLine(text, entry.Name);
            for (const std::string_view line : entry.Lines)
                AppendLine(text, line);
            AppendLine(text, "");
        }
    }
    return text;
}

} // namespace lumivane
