#pragma once
#include "common/Outcome.h"
#include "export/PatientData.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace kordavo {

// The three documents of a month.
enum class DocumentKind { ChartOnly, TableOnly, ChartAndTable };

// The patient data dialog's three places as a document kind presets them:
// which can be chosen, and which is ticked when the dialog opens.
struct PatientPlacePresets {
    bool belowChartEnabled = false;
    bool belowChartTicked = false;
    bool beforeTableEnabled = false;
    bool beforeTableTicked = false;
    bool afterTableEnabled = false;
    bool afterTableTicked = false;
};
PatientPlacePresets PresetsFor(DocumentKind kind);
// Whether the place can be chosen for the kind (None always can).
bool PlaceAllowed(DocumentKind kind, PatientPlace place);

// What goes into a document. The pictures are those the exports compose:
// the chart picture (Die4BilderZusammenfuegen) for the kinds with a chart,
// the table picture (ExportTablePicture) for those with a table.
struct DocumentContent {
    DocumentKind kind = DocumentKind::ChartOnly;
    QImage chartPicture;
    QImage tablePicture;
    // The patient data go in only when chosen, at a place ticked, and when
    // there are lines.
    bool insertPatientData = false;
    PatientPlace place = PatientPlace::None;
    QStringList patientLines;
};

// The A4 document (596 x 842 points) laid out page by page: the chart page
// with a "Seite n" header and the chart at (60, 40), the patient data under
// the chart or on a page of their own, and the table page with its number
// inside the picture, turned by 90 degrees clockwise. Patient data lines
// keep 32 points from the right and bottom edges: a wider line is
// wrapped at a blank, and lines below the bottom margin go on on further
// pages with their own "Seite n" headers (counted before the table page). The pictures are
// sized as made for a 96 dpi screen, whatever screen there is.
// A failure carries the German text when the file could not be written;
// an older file of that name is then left whole.
Outcome WriteExportDocument(const DocumentContent &content, const QString &fileName);

// The name proposed for a month's document: data folder + year + "/" +
// month name + " " + year + " " + user name (WithPdfSuffix adds ".pdf").
QString ProposedDocumentPath(const QString &dataFolder, const QString &year, const QString &monthName,
                             const QString &userName);

// The document's file name always ends in ".pdf" (in any case): the cloud
// gallery collects "*.pdf". ".pdf" is added to a name without it, also to
// one with another dot in it ("März 2024 Dr. Eva").
QString WithPdfSuffix(const QString &path);

// The question before a document is written over a file of that name.
QString ReplaceDocumentText(const QString &path);

} // namespace kordavo
