// ResourceManifest: the loader's 328 steps in their order, what each registers under which name
// from which file, the resources that ride along inside a step, and the skins whose origin a step
// moves. The loader runs it; the tests compare it with the data generator's table.
#pragma once

#include <cstdint>
#include <vector>

struct ManifestStep {
    enum class Kind {
        Nothing,         // the loader's first frame
        Music,           // a SoundStream; flags: SoundStream::LOOP
        Settings,        // apply the saved settings, then end the frame
        PlayMenuMusic,   // start "musicMenu"
        Texture,         // flags: Texture::FLAG_*; skins registered as "<name>:<index>"
        LanguageTexture, // a texture read from the language archive
        Sound,           // flags: Sound::LOOP; count: channels; minInterval in seconds
        SoundGroup,      // file: the members' base name; count: members; minInterval in seconds
        Language,        // choose the language
        SetLanguage,     // use it
        FontPages,       // count: the font (0 tiny .. 4 large)
        Font,            // count: the font
        Finish,          // hand over to initPostLoader
    };
    Kind kind;
    const wchar_t* name;
    const wchar_t* file;
    int32_t flags;
    int32_t count;
    double minInterval;
};

// A resource registered inside an existing step, after the step's own, so that the step count and
// the progress bar stay as they are.
struct ManifestExtra {
    int32_t step;
    ManifestStep resource;
};

// After its texture's step: skin (-1 every skin) gets the anchor (keypad numbering, 1 bottom left).
struct ManifestOrigin {
    const wchar_t* texture;
    int32_t skin;
    int32_t anchor;
};

class ResourceManifest {
public:
    static constexpr int32_t kStepCount = 328;
    static constexpr int32_t kLanguageStep = 315;

    static const std::vector<ManifestStep>& steps();      // kStepCount entries, step k at index k
    static const std::vector<ManifestExtra>& extras();    // in step order
    static const std::vector<ManifestOrigin>& origins();
};
