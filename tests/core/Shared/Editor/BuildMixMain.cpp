// A program made of a side built against each build of the editor framework
// (BuildMixSide.cpp). It must not link.
class CQELGuiEditor;

bool PlugInSide(CQELGuiEditor& editor);
bool AUViewSide(CQELGuiEditor& editor);

int main()
{
    return &PlugInSide == &AUViewSide ? 1 : 0;
}
