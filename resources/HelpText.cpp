#include "HelpText.h"

#include "mypdf.h"

#include <QStringList>

namespace kordavo {

QList<HelpBlock> KordavoHelpText()
{
    using K = HelpBlock::Kind;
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
        {K::Heading, QStringLiteral("Wo Ihre Daten liegen")},
        {K::Paragraph, QStringLiteral("Jeder Monat ist eine Datei im Ordner \"Kordavo-Daten-Galerie\", darin in "
                                      "einem Ordner je Jahr, zum Beispiel 2024/Eva_03_2024.tab für März 2024. "
                                      "Die Bemerkungen liegen daneben in Eva_03_2024.txt. Sichern Sie diesen "
                                      "Ordner regelmäßig.")},
    };
    blocks += CsvHelpSection();
    return blocks;
}

namespace {

// Breaks a paragraph into lines of at most `width` characters.
QStringList wrap(const QString &text, int width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

bool WriteHelpPdf(const QString &path, QString *error)
{
    TmachPDF pdf;
    pdf.FileName = path;
    pdf.TITLE = QStringLiteral("Kordavo - Hilfe");
    pdf.Subject = QStringLiteral("Hilfe zu Kordavo 7.7");
    pdf.PageWidth = 595;
    pdf.PageHeight = 842;
    pdf.BeginDoc();
    const int left = 56;
    const int bottom = 790;
    int y = 70;
    auto room = [&](int needed) {
        if (y + needed > bottom) {
            pdf.NewPage();
            y = 70;
        }
    };
    for (const HelpBlock &b : KordavoHelpText()) {
        switch (b.kind) {
        case HelpBlock::Kind::Title:
            pdf.Font.Face = 1;
            pdf.Font.Size = 20;
            pdf.TextOut(left, y, b.text);
            y += 36;
            break;
        case HelpBlock::Kind::Heading:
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
            const QStringList lines = wrap(b.text, item ? 82 : 86);
            room(14 * static_cast<int>(lines.size()));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (item && i == 0)
                    pdf.TextOut(left, y, QStringLiteral("-"));
                pdf.TextOut(item ? left + 14 : left, y, lines.at(i));
                y += 14;
            }
            y += 6;
            break;
        }
        }
    }
    const bool ok = pdf.EndDoc();
    if (!ok && error)
        *error = pdf.ErrorText();
    return ok;
}

} // namespace kordavo
