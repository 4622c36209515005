// QelAudio: settings in the "QelAudio" section, the device opened so that SDL converts to the
// mixer's format, the mixer's life around the device's, and the current music.
#include "QelAudio.h"

#include <cstring>

#include "Logger.h"
#include "MemoryIniFile.h"
#include "Mixer.h"
#include "Qel.h"
#include "SoundStream.h"

QEL_IMPLEMENT_NAMED_CLASS(QelAudio, 0x20558fb4, nullptr, nullptr)

int32_t residentSoundBytes = 0;
int32_t residentStreamBytes = 0;

namespace {
const wchar_t* const kAudioSection = L"QelAudio";
}  // namespace

Uint16 QelAudio::bufferFrames(int32_t frequency, double mixBufferDuration) {
    // A multiple of 256 frames below 65536; products beyond that wrap. NaN and negative give 0.
    const double product = mixBufferDuration * static_cast<double>(static_cast<float>(frequency));
    const int32_t frames = product >= 0.0 && product < 2147483648.0 ? static_cast<int32_t>(product) : 0;
    return static_cast<Uint16>(frames & 0xFF00);
}

SDL_AudioSpec QelAudio::desiredSpec(int32_t frequency, double mixBufferDuration) {
    SDL_AudioSpec desired;
    SDL_zero(desired);
    // SDL would pick a rate of its own for 0 without telling the mixer; a negative one fails.
    desired.freq = frequency > 0 ? frequency : kDefaultFrequency;
    desired.format = AUDIO_S16LSB;
    desired.channels = 2;
    desired.samples = bufferFrames(desired.freq, mixBufferDuration);
    // SDL would pick a size of its own for 0, and a mixer of no frames plays nothing.
    if (desired.samples == 0) desired.samples = kMinBufferFrames;
    return desired;
}

void QelAudio::dumpInfo(const SDL_AudioSpec& spec) {
    QEL_LOG(L"\tfreq: %d", spec.freq);
    switch (spec.format) {
        case AUDIO_U16LSB: QEL_LOG(L"\tformat: AUDIO_U16LSB"); break;
        case AUDIO_U16MSB: QEL_LOG(L"\tformat: AUDIO_U16MSB"); break;
        case AUDIO_S16LSB: QEL_LOG(L"\tformat: AUDIO_S16LSB"); break;
        case AUDIO_S16MSB: QEL_LOG(L"\tformat: AUDIO_S16MSB"); break;
        default: break;
    }
    QEL_LOG(L"\tchannels %d", static_cast<int32_t>(spec.channels));
    QEL_LOG(L"\tsilence %d", static_cast<int32_t>(spec.silence));
    QEL_LOG(L"\tsamples %d", static_cast<int32_t>(spec.samples));
    QEL_LOG(L"\tpadding %d", static_cast<int32_t>(spec.padding));
    QEL_LOG(L"\tsize %d", static_cast<int32_t>(spec.size));
}

QelAudio::QelAudio() {
    QEL_LOG(L"Starting...");
    MemoryIniFile* config = theEngine->userConfig;
    bNoAudio = config->getOrAddBool(kAudioSection, L"bNoAudio", false);
    // Rates and buffers that SDL and the mixer take everywhere; the low rate is the game's own lowest.
    frequency = config->getOrAddInt(kAudioSection, L"frequency", kDefaultFrequency, 11025, 48000);
    mixBufferDuration = config->getOrAddDouble(kAudioSection, L"mixBufferDuration", 0.1, 0.01, 1.0);

    if (bNoAudio) {
        QEL_LOG(L"Sound has been muted.");
        QEL_LOG(L"Started.");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        muteForThisRun(L"SDL_InitSubSystem(SDL_INIT_AUDIO)");
        return;
    }

    SDL_AudioSpec desired = desiredSpec(frequency, mixBufferDuration);
    if (bufferFrames(desired.freq, mixBufferDuration) == 0)
        QEL_LOG(L"mixBufferDuration %.8lf at %d Hz gives no whole 256 frames; using %d frames.", mixBufferDuration,
                desired.freq, static_cast<int32_t>(kMinBufferFrames));
    desired.callback = audioCallback;
    desired.userdata = this;
    QEL_LOG(L"Desired audio spec:");
    dumpInfo(desired);

    // No obtained description: SDL then converts from exactly this format to whatever the
    // hardware takes, and fills in size and silence. The mixer writes only the format it asked for.
    if (SDL_OpenAudio(&desired, nullptr) != 0) {
        muteForThisRun(L"SDL_OpenAudio");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);   // held only while the device is open
        return;
    }
    bDeviceOpen = true;
    const SDL_AudioSpec obtained = desired;
    QEL_LOG(L"Obtained audio spec:");
    dumpInfo(obtained);

    // The callback can run only once the device is unpaused, and by then the mixer exists.
    mixer = new Mixer(obtained);
    Mixer::setActive(mixer);
    pause(false);
    QEL_LOG(L"Started.");
}

QelAudio::~QelAudio() {
    if (bDeviceOpen) {
        pause(true);
        // Closed here, not left to SDL_Quit: the callback must never run once the mixer is gone,
        // and a later service (a new engine in the same process) must be able to open it again.
        SDL_CloseAudio();
    }
    currentMusic = nullptr;
    delete mixer;   // also clears the active mixer
    mixer = nullptr;
    if (bDeviceOpen) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    bDeviceOpen = false;
}

void QelAudio::saveSettings() {
    MemoryIniFile* config = theEngine ? theEngine->userConfig : nullptr;
    if (config) config->setInt(kAudioSection, L"frequency", frequency);
}

void QelAudio::muteForThisRun(const wchar_t* call) {
    // No device is no reason to stop the game: it plays muted, and the configuration keeps
    // bNoAudio as it was, so the next start looks for a device again. Logged as the constructor's.
    qelLog("QelAudio", L"Sound is muted for this run: %s failed: %s", call, utf8ToWide(SDL_GetError()).c_str());
    bNoAudio = true;
    qelLog("QelAudio", L"Started.");
}

void QelAudio::audioCallback(void* userData, Uint8* stream, int length) {
    static_cast<QelAudio*>(userData)->mix(stream, length);
}

void QelAudio::mix(Uint8* stream, int length) {
    if (mixer) {
        mixer->mix(stream, length);
    } else if (length > 0) {
        std::memset(stream, 0, static_cast<size_t>(length));
    }
}

void QelAudio::pause(bool paused) {
    if (!bDeviceOpen) return;
    SDL_PauseAudio(paused ? 1 : 0);
    bPaused = paused;
}

void QelAudio::onQELmodeChange(int32_t oldMode, int32_t newMode) {
    if (oldMode == MODE_OK && newMode == MODE_INACTIVE) pause(true);
    else if (oldMode == MODE_INACTIVE && newMode == MODE_OK) pause(false);
}

void QelAudio::update() {
    if (mixer) mixer->destroyFinishedChannels();
}

void QelAudio::setSoundMasterVolume(float volume) {
    if (mixer) mixer->soundVolume = volume;
}

void QelAudio::setMusicMasterVolume(float volume) {
    if (mixer) mixer->musicVolume = volume;
}

void QelAudio::clearChannels() {
    if (!mixer) return;
    mixer->destroyAllChannels();
    currentMusic = nullptr;
}

void QelAudio::playMusic(SoundStream* stream) {
    if (stream == currentMusic) return;
    if (currentMusic) currentMusic->stop();
    currentMusic = stream;
    if (currentMusic) currentMusic->play(0.0f);
}

void QelAudio::stopMusic() {
    if (currentMusic) currentMusic->stop();
    currentMusic = nullptr;
}

void QelAudio::setMusicVolume(float volume, double seconds) {
    if (!currentMusic) return;
    currentMusic->setVolume(volume, seconds);
    if (volume == 0.0f) currentMusic = nullptr;
}

int32_t QelAudio::getChannelCount() { return mixer ? mixer->getChannelCount() : 0; }
