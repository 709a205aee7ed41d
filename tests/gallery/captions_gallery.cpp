// Bildoro's and Nimbora's windows for the caption test, each started on a
// gallery with a year chosen, so the labels the start and the choice fill
// hold their texts. The window is a top-level window of its own, as in the
// program; what the factory returns owns it with the gallery it shows.
#include "support/CaptionFit.h"
#include "gallery/CloudGallery.h"
#include "GalleryFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "gallery/YearGallery.h"
#include "gallery/bildoro/TForm1.h"
#include "gallery/nimbora/TForm1.h"

#include <memory>

namespace {

using namespace kordavo;

template <class Model, class Form>
class GalleryWindow : public test::WindowHolder
{
public:
    GalleryWindow()
    {
        m_gallery.addFile(QStringLiteral("2013"), QStringLiteral("Januar_2013_Max_Mustermann.jpg"));
        form = std::make_unique<Form>(m_model);
        m_model.nodeClicked(QStringLiteral("2013"), false);
    }
    ~GalleryWindow() override { form.reset(); }

private:
    test::GalleryEnv m_gallery;
    test::ScriptedDialogs m_dialogs;
    test::ShellRecorder m_shell;
    Model m_model{test::readOnlySettings()};

public:
    std::unique_ptr<Form> form;
};

const test::RegisterWindow bildoroWindow{
    QStringLiteral("Bildoro"),
    [] { return std::make_unique<GalleryWindow<gallery::BildoroModel, bildoro::TForm1>>(); }};
const test::RegisterWindow nimboraWindow{
    QStringLiteral("Nimbora"),
    [] { return std::make_unique<GalleryWindow<gallery::NimboraModel, nimbora::TForm1>>(); }};

} // namespace
