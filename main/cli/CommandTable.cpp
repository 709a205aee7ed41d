/*
 * Holds every command of the tool in one table, in the order the help lists them. parse checks
 * arguments against these records, helpText builds the help from them and the tool dispatches
 * through each record's run function. The number of a choice word is an enumerator cast to int,
 * which the commands cast back, as documentRequest does for --art and --ort. Positional records
 * give name, operands, options, help and run in that order, and a positional option gives name,
 * kind and placeholder.
 */
#include "cli/CommandTable.h"

#include "cli/CliCommands.h"
#include "cli/Commands.h"
#include "csv/CsvExport.h"
#include "export/ExportDocument.h"

namespace kordavo::cli {

namespace {

// In the order the help lists them.
const QList<Command> kCommands = {
    {QStringLiteral("grafik"),
     {QStringLiteral("TABELLE.tab"), QStringLiteral("BILD.png")},
     {{QStringLiteral("--gewicht"), OptionKind::File, QStringLiteral("GEWICHT.png")},
      {QStringLiteral("--mittelwerte"), OptionKind::Flag}},
     {QStringLiteral("Blutdruckgrafik des Monats als PNG-Bild (570 x 464), wie das Hauptfenster"),
      QStringLiteral("sie zeichnet; mit --mittelwerte die Darstellung \"Mittelwerte\", mit"),
      QStringLiteral("--gewicht zusätzlich die Gewichtsgrafik.")},
     drawChart},
    {QStringLiteral("tabelle"),
     {QStringLiteral("TABELLE.tab")},
     {{QStringLiteral("--bild"), OptionKind::File, QStringLiteral("BILD.png")}},
     {QStringLiteral("Text der ganzen Tabelle wie \"Markierter Text kopieren\" (UTF-8 auf der"),
      QStringLiteral("Standardausgabe); mit --bild zusätzlich die Tabelle als PNG-Bild.")},
     tableText},
    {QStringLiteral("html"),
     {QStringLiteral("TABELLE.tab")},
     {},
     {QStringLiteral("Schreibt die Seite \"Grafik im Browser anzeigen\" mit Chart.min.js und"),
      QStringLiteral("gibt ihren Pfad aus. Es wird kein Browser gestartet.")},
     browserPage},
    {QStringLiteral("mittelwerte"),
     {QStringLiteral("TABELLE.tab")},
     {},
     {QStringLiteral("Mittelwerte, Einstufung, Hinweise und Tagesmittelwerte des Monats.")},
     means},
    {QStringLiteral("bild"),
     {QStringLiteral("TABELLE.tab"), QStringLiteral("BILD.jpg")},
     {{QStringLiteral("--mit-tabelle"), OptionKind::Flag}},
     {QStringLiteral("Das Bild von \"Grafik speichern als  Bilddatei (.jpg)\": Grafik mit Titel,"),
      QStringLiteral("Gewichtsgrafik, Bemerkungen und Farberklärung; mit --mit-tabelle das Bild"),
      QStringLiteral("von \"Grafik plus Tabelle speichern als Bilddatei (.jpg)\". Gewichtsgrafik"),
      QStringLiteral("und Bemerkungen nach den Einstellungen, wie im Hauptfenster.")},
     chartJpeg},
    {QStringLiteral("pdf"),
     {QStringLiteral("TABELLE.tab"), QStringLiteral("DOKUMENT.pdf")},
     {{.name = QStringLiteral("--art"),
       .kind = OptionKind::Choice,
       .choices = {{QStringLiteral("grafik"), int(DocumentKind::ChartOnly)},
                   {QStringLiteral("tabelle"), int(DocumentKind::TableOnly)},
                   {QStringLiteral("beides"), int(DocumentKind::ChartAndTable)}},
       .defaultWord = QStringLiteral("grafik")},
      {.name = QStringLiteral("--patientendaten"),
       .kind = OptionKind::File,
       .placeholder = QStringLiteral("DATEI.txt"),
       .newLine = true},
      {.name = QStringLiteral("--ort"),
       .kind = OptionKind::Choice,
       .choices = {{QStringLiteral("unter-grafik"), int(PatientPlace::BelowChart)},
                   {QStringLiteral("vor-tabelle"), int(PatientPlace::PageBeforeTable)},
                   {QStringLiteral("nach-tabelle"), int(PatientPlace::PageAfterTable)}},
       .withPrevious = true}},
     {QStringLiteral("Das PDF-Dokument mit der Grafik (grafik, so ohne --art), der Tabelle"),
      QStringLiteral("oder beiden; mit den Zeilen einer Patientendaten-Datei unter der Grafik"),
      QStringLiteral("(grafik, beides) oder auf einer eigenen Seite vor oder nach der Tabelle"),
      QStringLiteral("(tabelle, beides).")},
     document},
    {QStringLiteral("csv-export"),
     {QStringLiteral("DATEI.csv")},
     {{.name = QStringLiteral("--von"),
       .kind = OptionKind::Text,
       .placeholder = QStringLiteral("MM.JJJJ"),
       .needs = QStringLiteral("einen Monat (MM.JJJJ)")},
      {.name = QStringLiteral("--bis"),
       .kind = OptionKind::Text,
       .placeholder = QStringLiteral("MM.JJJJ"),
       .needs = QStringLiteral("einen Monat (MM.JJJJ)")},
      {.name = QStringLiteral("--benutzer"),
       .kind = OptionKind::Text,
       .placeholder = QStringLiteral("NAME"),
       .needs = QStringLiteral("einen Namen")},
      {.name = QStringLiteral("--format"),
       .kind = OptionKind::Choice,
       .choices = {{QStringLiteral("de"), int(CsvFormat::German)}, {QStringLiteral("iso"), int(CsvFormat::Iso)}},
       .defaultWord = QStringLiteral("de"),
       .newLine = true}},
     {QStringLiteral("Die Messwerte der Monatstabellen des Benutzers (ohne --benutzer der aus den"),
      QStringLiteral("Einstellungen) als CSV-Datei, die ältesten zuerst, mit den Spalten Datum,"),
      QStringLiteral("Uhrzeit, Messung, Systolisch, Diastolisch, Puls und Gewicht. de (so ohne"),
      QStringLiteral("--format): UTF-8 mit BOM, Semikolon, TT.MM.JJJJ, Dezimalkomma, für Excel"),
      QStringLiteral("und LibreOffice; iso: UTF-8, Komma, JJJJ-MM-TT, Dezimalpunkt.")},
     exportCsv},
    {QStringLiteral("csv-import"),
     {QStringLiteral("DATEI.csv")},
     {{.name = QStringLiteral("--benutzer"),
       .kind = OptionKind::Text,
       .placeholder = QStringLiteral("NAME"),
       .needs = QStringLiteral("einen Namen")},
      {QStringLiteral("--probelauf"), OptionKind::Flag}},
     {QStringLiteral("Übernimmt die Messwerte einer CSV-Datei (Kordavos eigene oder die einer"),
      QStringLiteral("Blutdruckmessgeräte-App) in die Monatstabellen; legt fehlende Monate an."),
      QStringLiteral("Gibt aus, welche Zeilen nicht übernommen werden und warum. Schon"),
      QStringLiteral("vorhandene Messwerte bleiben, wie sie sind. Mit --probelauf wird nichts"),
      QStringLiteral("geschrieben, sondern jede Zeile mit ihrem Ziel gezeigt.")},
     importCsv},
};

} // namespace

// The pdf command gives --art a default word but not --ort, so a missing --art still yields a
// chart-only kind while a missing --ort falls back to the caller's absent value. Both csv commands
// leave --benutzer as text that their own code checks.
const QList<Command> &commandTable()
{
    // kCommands has static storage duration, so the reference stays valid for the rest of the run.
    return kCommands;
}

// The help is built anew on each call from the table, so a command added to kCommands appears in
// it in table order.
QString helpText()
{
    QString text = QStringLiteral("kordavo-cli - Kordavo ohne Fenster: Grafik, Tabelle, Browserseite,\n"
                                  "Mittelwerte, JPEG-Bild und PDF-Dokument eines Monats, mit den\n"
                                  "Einstellungen von Kordavo; Messwerte als CSV-Datei hinaus und herein.\n"
                                  "Das aktuelle Verzeichnis ist der Programmordner. Die Einstellungen\n"
                                  "bleiben unverändert, die Tabellen auch (außer bei csv-import).\n"
                                  "\n"
                                  "Befehle:\n");
    // Each commandHelp entry ends with a newline after its help lines, so entries follow one
    // another without blank lines.
    for (const Command &command : commandTable())
        text += commandHelp(command);
    // The exit values named in this text are literal words and are not taken from kOk, kError or
    // kUsage, so the two have to be kept in step by hand.
    return text
           + QStringLiteral("  kordavo-cli --help\n"
                            "      Diese Übersicht.\n"
                            "\n"
                            "Rückgabewert: 0 erfolgreich, 1 Fehler (Meldung auf stderr), 2 falscher Aufruf.\n");
}

} // namespace kordavo::cli
