/*
 * Supplies the help section on writing readings to a CSV file and on taking readings over from
 * one, as a heading followed by paragraphs and items. KordavoHelpText appends it to the end of the
 * main help, so WriteHelpPdf prints it last.
 */
#include "resources/HelpText.h"

namespace kordavo {

// Each procedure is a short introducing Paragraph followed by its steps as Items. WriteHelpPdf
// draws the Items with a leading dash and an indent, in list order, so the order of the entries is
// the order of the steps.
QList<HelpBlock> CsvHelpSection()
{
    using K = HelpBlock::Kind;
    // The limits named in the text, such as values over 280 or a weight 15 kg away from the
    // month's mean, are plain words here. Editing them changes only what the help says, and the
    // same holds for the quoted menu and button names.
    return {
        {K::Heading, QStringLiteral("Messwerte als CSV-Datei weitergeben oder übernehmen")},
        {K::Paragraph, QStringLiteral("Eine CSV-Datei ist eine einfache Tabelle, die Excel, LibreOffice und viele "
                                      "Praxisprogramme öffnen. Kordavo schreibt Ihre Messwerte in eine solche Datei "
                                      "und übernimmt Messwerte aus der CSV-Datei, die die App Ihres "
                                      "Blutdruckmessgeräts erstellt. Beides finden Sie im Menü \"Extras\".")},
        {K::Paragraph, QStringLiteral("Messwerte für den Arzt oder für eine Tabellenkalkulation speichern:")},
        {K::Item, QStringLiteral("Wählen Sie \"Extras\" - \"Messwerte als CSV-Datei exportieren...\".")},
        {K::Item, QStringLiteral("Wählen Sie den angezeigten Monat, sein ganzes Jahr oder alle Monate.")},
        {K::Item, QStringLiteral("\"für Excel und LibreOffice\" passt für deutsche Programme. \"international\" "
                                 "schreibt Datum und Zahlen so, wie englische Programme sie erwarten.")},
        {K::Item, QStringLiteral("Mit \"Speichern unter...\" wählen Sie Ort und Namen der Datei. Ihre "
                                 "Monatstabellen bleiben dabei unverändert.")},
        {K::Paragraph, QStringLiteral("Messwerte aus der App eines Messgeräts übernehmen:")},
        {K::Item, QStringLiteral("Lassen Sie die App die Messwerte als CSV-Datei ausgeben und kopieren Sie die "
                                 "Datei auf diesen Computer.")},
        {K::Item, QStringLiteral("Wählen Sie \"Extras\" - \"Messwerte aus CSV-Datei importieren...\" und dann die "
                                 "Datei.")},
        {K::Item, QStringLiteral("Die Vorschau zeigt jede Zeile der Datei: grün, was übernommen wird, mit Monat "
                                 "und Messung; rot, was nicht übernommen wird, mit dem Grund. Noch ist nichts "
                                 "gespeichert.")},
        {K::Item, QStringLiteral("\"Übernehmen\" schreibt die grünen Messwerte in die Monatstabellen. Danach zeigt "
                                 "Kordavo den Monat als Grafik. \"Abbrechen\" lässt alles, wie es war.")},
        {K::Paragraph, QStringLiteral("Jeder Messwert kommt in die noch freie Messung des Tages, deren Uhrzeit aus "
                                      "der Uhrzeitauswahl seiner eigenen Uhrzeit am nächsten liegt; eine CSV-Datei "
                                      "von Kordavo selbst nennt die Messung schon. Messwerte, die "
                                      "schon in Ihrer Tabelle stehen, werden nicht doppelt übernommen: Sie können "
                                      "dieselbe Datei also ohne Sorge ein zweites Mal übernehmen. Nicht übernommen "
                                      "werden ein fünfter Messwert an einem Tag, Werte über 280 und ein Gewicht, "
                                      "das 15 kg oder mehr vom Mittelwert des Monats abweicht.")},
        {K::Paragraph, QStringLiteral("Kann Kordavo eine Datei gar nicht lesen, nennt die Meldung die Zeile und den "
                                      "Grund, zum Beispiel ein Anführungszeichen, das nicht geschlossen wird.")},
    };
}

} // namespace kordavo
