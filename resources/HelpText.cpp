/*
 * Holds the program's help as an ordered list of typed text blocks and lays that list out as a PDF
 * document. KordavoHelpText returns the fixed German blocks with the CSV section from
 * CsvHelpSection appended. WriteHelpPdf walks the result once, front to back, and picks font and
 * spacing from each block's kind. Paragraph and item text is broken into lines by wrap, and a
 * single running vertical position decides when a new page starts. The outcome of the PDF writer's
 * EndDoc becomes the return value and, on failure, the error text.
 */
#include "resources/HelpText.h"

#include "export/mypdf/mypdf.h"

#include <QStringList>

namespace kordavo {

// Returns the blocks in reading order. WriteHelpPdf prints them in exactly this order, so the
// Title comes first and each Heading precedes the paragraphs and items that belong to it.
QList<HelpBlock> KordavoHelpText()
{
    using K = HelpBlock::Kind;
    // Each entry is a kind and a text. Menu and button names sit inside escaped double quotes, and
    // the PDF prints them as written, quotes included.
    QList<HelpBlock> blocks = {
        {K::Title, QStringLiteral("Kordavo - Hilfe")},
        {K::Paragraph, QStringLiteral("Kordavo ist Ihr Tagebuch für die Blutdruckmessungen zu Hause. Sie tragen "
                                      "jeden Tag bis zu vier Messungen ein; das Programm zeigt den Monat als "
                                      "Grafik und als Tabelle, die Sie ausdrucken oder zu Ihrem Arzt "
                                      "mitnehmen können.")},
        {K::Heading, QStringLiteral("Der erste Start")},
        {K::Paragraph, QStringLiteral("Beim ersten Start fragt Kordavo nach Ihrem Namen. Der Name wird Teil der "
                                      "Dateinamen Ihrer Monatstabellen. Ändern können Sie ihn später unter "
                                      "\"Optionen\" - \"Benutzername ändern\".")},
        {K::Heading, QStringLiteral("Messwerte eingeben")},
        {K::Item, QStringLiteral("Wählen Sie \"Tabelle\" - \"aktuelle bearbeiten\" oder für einen neuen Monat "
                                 "\"Datei\" - \"Neu erstellen (neuer Monat oder Jahr)\".")},
        {K::Item, QStringLiteral("Tragen Sie Tag, Monat, Jahr, Uhrzeit, den systolischen (oberen) und den "
                                 "diastolischen (unteren) Wert sowie den Puls ein.")},
        {K::Item, QStringLiteral("Mit \"In Liste aufnehmen\" wird die Messung sofort gespeichert. Danach springt "
                                 "das Programm zur nächsten Messung des Tages.")},
        {K::Item, QStringLiteral("Eine falsche Eingabe wählen Sie in der Liste aus und holen sie mit \"Eintrag "
                                 "bearbeiten\" zurück in die Eingabefelder.")},
        {K::Item, QStringLiteral("\"OK / Grafik zeigen\" schließt die Eingabe und zeigt die Grafik des Monats.")},
        {K::Paragraph, QStringLiteral("Mit den Kästchen M1 bis M4 legen Sie fest, wie viele Messungen Sie am Tag "
                                      "machen. Nicht angekreuzte Messungen werden übersprungen.")},
        {K::Heading, QStringLiteral("Die Grafik")},
        {K::Paragraph, QStringLiteral("Die Grafik zeigt den systolischen Wert, den diastolischen Wert und den Puls "
                                      "als farbige Kurven über den Tagen des Monats, darüber die Mittelwerte des "
                                      "Monats. \"Mittelwerte\" zeichnet die Monatsmittelwerte als waagerechte "
                                      "Linien ein, \"Messwerte\" zeigt wieder die Messungen allein. Wenn Sie Ihr "
                                      "Gewicht eingeben, zeigt die Gewichtsgrafik darunter seinen Verlauf.")},
        {K::Heading, QStringLiteral("Bemerkungen")},
        {K::Paragraph, QStringLiteral("Unter der Grafik können Sie zu jedem Monat Bemerkungen schreiben, zum "
                                      "Beispiel eine Änderung der Medikamente. Sie werden beim Wechsel des Monats "
                                      "und beim Beenden gespeichert.")},
        {K::Heading, QStringLiteral("Die Tabelle")},
        {K::Paragraph, QStringLiteral("\"Tabelle\" - \"aktuelle anzeigen\" zeigt den Monat als Tabelle mit allen "
                                      "Messungen und dem Tagesmittel des Gewichts. Markierte Zellen kopieren Sie "
                                      "mit Strg+C; über das Menü \"Datei\" der Tabelle können Sie sie drucken oder "
                                      "als Bild kopieren.")},
        {K::Heading, QStringLiteral("Grafik im Browser")},
        {K::Paragraph, QStringLiteral("\"Datei\" - \"Grafik im Browser anzeigen\" erstellt eine Seite mit den "
                                      "Tagesmittelwerten in Abschnitten von je vierzehn Tagen und einer "
                                      "Einstufung der Monatsmittelwerte von \"Normal/Optimal\" bis \"Grad 3 "
                                      "Hypertonie\". Die Einstufung ersetzt nicht das Urteil Ihres Arztes.")},
        {K::Heading, QStringLiteral("Den Monat für den Arzt als PDF speichern")},
        {K::Item, QStringLiteral("\"Datei\" - \"Grafik speichern als PDF-Datei\" speichert die Grafik, \"Tabelle "
                                 "speichern als  PDF-Datei\" die Tabelle und \"Grafik und Tabelle speichern als "
                                 "PDF-Datei\" beides in einem Dokument.")},
        {K::Item, QStringLiteral("Zuerst fragt Kordavo, ob Patientendaten eingefügt werden sollen (siehe "
                                 "unten).")},
        {K::Item, QStringLiteral("Dann wählen Sie Ordner und Namen der Datei. Das fertige Dokument wird geöffnet, "
                                 "so dass Sie es gleich ausdrucken können.")},
        {K::Heading, QStringLiteral("Patientendaten in das PDF-Dokument einfügen")},
        {K::Paragraph, QStringLiteral("Schreiben Sie Ihren Namen, Ihr Geburtsdatum, Ihre Medikamente oder was Ihr "
                                      "Arzt wissen soll einmal in eine Textdatei, zum Beispiel Patientendaten.txt. "
                                      "Im Fenster \"Einfügen von Patientendaten in das PDF-Dokument\" wählen Sie "
                                      "diese Datei mit \"Datei auswählen\" und kreuzen an, wo die Zeilen stehen "
                                      "sollen: unter der Grafik oder auf einer eigenen Seite vor oder nach der "
                                      "Tabelle. \"OK\" fügt sie ein, \"Keine Daten einfügen\" erstellt das "
                                      "Dokument ohne sie.")},
        {K::Heading, QStringLiteral("Die Grafik als Bild speichern")},
        {K::Paragraph, QStringLiteral("\"Datei\" - \"Grafik speichern als  Bilddatei (.jpg)\" speichert die "
                                      "Grafik mit Gewichtsgrafik, Bemerkungen und Farberklärung als ein Bild im "
                                      "Ordner des Jahres; \"Grafik plus Tabelle speichern als Bilddatei (.jpg)\" "
                                      "setzt die Tabelle darunter. Ein kleines Fenster zählt die Sekunden, bis das "
                                      "Bild fertig ist; danach nennt Kordavo Ordner und Namen der Datei.")},
        {K::Heading, QStringLiteral("Farben und Anzeige einstellen")},
        {K::Paragraph, QStringLiteral("Unter \"Einstellungen\" wählen Sie die Breite der Grafik-Linien und mit "
                                      "\"Ändern\" die Farbe jeder Kurve. \"Farbkurve Gewicht anzeigen\" und "
                                      "\"Bemerkung anzeigen\" blenden die Gewichtsgrafik und die Bemerkungen ein "
                                      "oder aus. Für die Grafik im Browser legen Sie fest, ob die Linie bei einem "
                                      "Mittelwert von 0 unterbrochen wird und ob die Werte angezeigt werden; ein "
                                      "Klick auf ein Browser-Symbol wählt den Browser für diese Seite. Jede "
                                      "Änderung gilt sofort und bleibt gespeichert; \"OK\" und \"Abbruch\" "
                                      "schließen nur das Fenster.")},
        {K::Heading, QStringLiteral("Mit großen Schaltflächen arbeiten")},
        {K::Paragraph, QStringLiteral("Klicken Sie mit der rechten Maustaste auf die Grafik, die Gewichtsgrafik "
                                      "oder die Bemerkungen und wählen Sie \"Menüleiste GROß anzeigen\". Das "
                                      "Fenster \"Menü\" zeigt die Befehle der Menüleiste als große "
                                      "Schaltflächen; \"Datei\", \"Tabelle\", \"Optionen\" und \"Hilfe\" "
                                      "öffnen ein weiteres Fenster mit ihren Befehlen. Wechseln Sie zu einem "
                                      "anderen Programm, schließen sich diese Fenster.")},
        {K::Heading, QStringLiteral("Mit dem Finger auf einem Touch-Bildschirm eingeben")},
        {K::Paragraph, QStringLiteral("Auf einem Touch-Bildschirm füllt das Eingabefenster den ganzen Bildschirm. "
                                      "Tippen Sie auf ein Feld, öffnet sich daneben ein Zahlenfeld mit großen "
                                      "Pfeiltasten. Stellen Sie den Wert mit den Pfeilen ein und tippen Sie auf "
                                      "\"OK\". Beim Gewicht wählen Sie vorher, ob ein Pfeil um zehn Kilo, ein "
                                      "Kilo oder ein Zehntel ändert.")},
        {K::Heading, QStringLiteral("Die Bilder eines Jahres als Galerie zeigen (Bildoro)")},
        {K::Paragraph, QStringLiteral("Bildoro ist ein eigenes Programm. Es zeigt die Jahre, für die Sie Bilder "
                                      "gespeichert haben. Ein Klick auf ein Jahr erstellt eine Seite mit den "
                                      "Bildern dieses Jahres, nach Monaten geordnet, und öffnet sie im Browser.")},
        {K::Heading, QStringLiteral("Bilder und PDF-Dateien in die Cloud kopieren (Nimbora)")},
        {K::Paragraph, QStringLiteral("Nimbora kopiert Ihre gespeicherten Bilder und PDF-Dokumente in den Ordner "
                                      "\"Cloud-Kordavo-Daten-Galerie\", mit einem Ordner je Jahr: für ein Jahr "
                                      "mit einem Klick auf das Jahr, für alle Jahre mit \"Alle Order nach jpg u. "
                                      "pdf durchsuchen und kopieren\". Legen Sie diesen Ordner in Ihren "
                                      "Cloud-Speicher, dann sehen Sie die Dateien auch auf Handy oder Tablet und "
                                      "können sie Ihrem Arzt zeigen. Ein Klick auf eine Datei der Liste öffnet "
                                      "sie.")},
        {K::Heading, QStringLiteral("Wo Ihre Daten liegen")},
        {K::Paragraph, QStringLiteral("Jeder Monat ist eine Datei im Ordner \"Kordavo-Daten-Galerie\", darin in "
                                      "einem Ordner je Jahr, zum Beispiel 2024/Eva_03_2024.tab für März 2024. "
                                      "Die Bemerkungen liegen daneben in Eva_03_2024.txt. Sichern Sie diesen "
                                      "Ordner regelmäßig.")},
    };
    // The CSV section is appended after the last block here, so in the PDF it follows the section
    // on where the data is stored.
    blocks += CsvHelpSection();
    return blocks;
}

namespace {

// Breaks a paragraph into lines of at most `width` characters.
QStringList wrap(const QString &text, int width)
{
    // Builds lines greedily: a word joins the current line unless the line is non-empty and the
    // word plus one separating space would pass width. Example with width 10 and "ab cde fghij":
    // "ab cde" has 6 characters, and 6 + 1 + 5 = 12 is over 10, so the result is "ab cde" and
    // "fghij".
    QStringList lines;
    QString line;
    // Splitting on single spaces and dropping empty pieces turns a run of spaces into one. Line
    // breaks inside the text are not split points and stay inside a word.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // Because of the non-empty check, a word never ends a line that is still empty, so every
        // word lands on some line.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        // A space goes only between words, never before the first word of a line.
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Flushes the last partial line. For empty or all-blank text nothing is added and the list
    // stays empty.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

// Returns true when EndDoc succeeds. Otherwise it returns false and, when a pointer is given,
// writes the outcome's messages to error, joined by newlines. Layout runs down the page with y
// growing, from 70 to a bottom limit of 790.
bool WriteHelpPdf(const QString &path, QString *error)
{
    TmachPDF pdf;
    pdf.FileName = path;
    pdf.TITLE = QStringLiteral("Kordavo - Hilfe");
    pdf.Subject = QStringLiteral("Hilfe zu Kordavo 7.7");
    // The margins and the 790 limit below are fixed numbers and are not derived from this page
    // size, so a different size needs them changed as well.
    pdf.PageWidth = 595;
    pdf.PageHeight = 842;
    // BeginDoc comes after the file name, titles and page size are set and before any TextOut.
    pdf.BeginDoc();
    const int left = 56;
    const int bottom = 790;
    int y = 70;
    // Starts a new page when the next piece of the given height would go past bottom, and puts y
    // back to the top. Example: at y = 760 a three-line paragraph needs 42, and 760 + 42 = 802 is
    // over 790, so it begins on the next page at 70.
    auto room = [&](int needed) {
        if (y + needed > bottom) {
            pdf.NewPage();
            y = 70;
        }
    };
    for (const HelpBlock &b : KordavoHelpText()) {
        switch (b.kind) {
        // The title gets no room check, because it is the first block and lands at the top of the
        // first page.
        case HelpBlock::Kind::Title:
            // Face 1 is used for title and headings and 0 for body text. The font settings stay on
            // the writer, so each case sets both face and size before drawing.
            pdf.Font.Face = 1;
            pdf.Font.Size = 20;
            pdf.TextOut(left, y, b.text);
            y += 36;
            break;
        case HelpBlock::Kind::Heading:
            // 80 covers the heading's own 30 of spacing plus about three 14-high lines of the text
            // that follows.
            room(80); // a heading never stands alone at the foot of a page
            y += 10;
            pdf.Font.Face = 1;
            pdf.Font.Size = 13;
            pdf.TextOut(left, y, b.text);
            y += 20;
            break;
        case HelpBlock::Kind::Paragraph:
        case HelpBlock::Kind::Item: {
            const bool item = b.kind == HelpBlock::Kind::Item;
            pdf.Font.Face = 0;
            pdf.Font.Size = 11;
            // Items wrap at 82 characters instead of 86 because their text is drawn 14 further
            // right, after the dash.
            const QStringList lines = wrap(b.text, item ? 82 : 86);
            // Asks for room for the whole block at once, so a paragraph or item that fits on a
            // fresh page is never split by a page break.
            room(14 * static_cast<int>(lines.size()));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // Only an item's first line gets the dash; its later lines line up with the
                // indented text.
                if (item && i == 0)
                    pdf.TextOut(left, y, QStringLiteral("-"));
                pdf.TextOut(item ? left + 14 : left, y, lines.at(i));
                y += 14;
            }
            // The extra 6 separates consecutive blocks.
            y += 6;
            break;
        }
        }
    }
    // All text has to be drawn before EndDoc. Its outcome decides the result, and its texts carry
    // the reasons when it failed.
    const Outcome done = pdf.EndDoc();
    if (!done && error)
        *error = done.texts().join(u'\n');
    return done.ok();
}

} // namespace kordavo
