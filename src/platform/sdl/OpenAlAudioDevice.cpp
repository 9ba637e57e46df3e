/*
 * Plays voices through OpenAL while mShadow keeps the same voices by time alone. Calls that change
 * a voice go to the shadow first and then, if the voice has a source, to OpenAL, so the shadow is
 * up to date whenever the device is missing. Ids come from the shadow, and the maps in Impl
 * translate them to OpenAL names. A device opens at once or, through mOpener, in Start, which
 * hands over the waiting buffers first and the voices after them. When Update finds the device
 * disconnected, Close empties the maps, and from then on lookups find no source and the shadow
 * answers.
 */
#include "platform/sdl/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/Log.h"
#include "platform/RecordingAudioDevice.h"

namespace platform {

// Owns the device, the context and the OpenAL names made in it. A non-null mContext is what counts
// as live; the shadow and the ids it gave out outlast Close.
struct OpenAlAudioDevice::Impl {
  ALCdevice* mDevice = nullptr;
  ALCcontext* mContext = nullptr;
  bool mCanDisconnect = false;
  bool mDirectChannels = false;
  // Set only once a loopback device has opened completely, so on an output device it stays null
  // and RenderSamples returns silence.
  LPALCRENDERSAMPLESSOFT mRenderSamples = nullptr;
  // Keeps every voice's state by time, whether or not there is sound: it answers for the
  // voices once the device is gone, and hands out the ids.
  RecordingAudioDevice mShadow{false};
  std::map<BufferId, ALuint> mBuffers;
  // Filled for buffers made before the device opens too, since SetBuffer needs the channel count
  // when the voices are handed over.
  std::map<BufferId, int> mBufferChannels;
  std::map<VoiceId, ALuint> mSources;
  // A device that opens on Start: how it opens, and the samples of the buffers made before.
  std::function<bool(Impl&)> mOpener;
  struct Samples {
    std::vector<std::int16_t> mData;
    int mChannels = 1;
    int mRate = 0;
  };
  // Filled only while mOpener is set; without an opener there is no later moment at which the
  // samples could be uploaded.
  std::map<BufferId, Samples> mWaitingBuffers;

  ~Impl() { Close(); }

  bool Live() const { return mContext != nullptr; }

  // OpenAL has one current context per process; tests may hold several devices at once.
  void Use() const {
    if (alcGetCurrentContext() != mContext) alcMakeContextCurrent(mContext);
  }

  // Returns 0 for a voice without a source. OpenAL never gives that name to a real source, so
  // callers can use the result as a condition.
  ALuint Source(VoiceId pVoice) const {
    auto it = mSources.find(pVoice);
    return it == mSources.end() ? 0 : it->second;
  }

  bool StartContext(const ALCint* pAttributes) {
    mContext = alcCreateContext(mDevice, pAttributes);
    if (!mContext) return false;
    // The context must be current before alIsExtensionPresent below, which asks the current
    // context, while the ALC query asks the device.
    alcMakeContextCurrent(mContext);
    mCanDisconnect = alcIsExtensionPresent(mDevice, "ALC_EXT_disconnect") == ALC_TRUE;
    mDirectChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    return true;
  }

  // Also used after a half-finished opening and run again by the destructor: the pointers are
  // nulled and the maps cleared, so a second call does nothing.
  void Close() {
    if (mContext) {
      Use();
      // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
      // attached to a source.
      for (auto& [id, source] : mSources) alDeleteSources(1, &source);
      for (auto& [id, buffer] : mBuffers) alDeleteBuffers(1, &buffer);
      // A context has to be released before it is destroyed, and the device can be closed only
      // when it has no contexts left. Another device's context becomes current again at its next
      // Use.
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(mContext);
      mContext = nullptr;
    }
    mSources.clear();
    mBuffers.clear();
    if (mDevice) {
      alcCloseDevice(mDevice);
      mDevice = nullptr;
    }
  }
};

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> pImpl) : mImpl(std::move(pImpl)) {}
OpenAlAudioDevice::~OpenAlAudioDevice() = default;

bool OpenAlAudioDevice::OpenOutput(Impl& pImpl, const std::string& pDeviceName) {
  pImpl.mDevice = alcOpenDevice(pDeviceName.empty() ? nullptr : pDeviceName.c_str());
  if (pImpl.mDevice && pImpl.StartContext(nullptr)) return true;
  pImpl.Close();
  Log::Error("no audio device could be opened; the game runs without sound");
  return false;
}

bool OpenAlAudioDevice::OpenLoopback(Impl& pImpl, int pSampleRate) {
  // These are extension functions, so they are looked up at run time; a null device asks for the
  // ones that belong to no particular device.
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto isFormatSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE || !openLoopback || !isFormatSupported ||
      !renderSamples) {
    Log::Error("OpenAL cannot render into memory (ALC_SOFT_loopback is missing)");
    return false;
  }
  pImpl.mDevice = openLoopback(nullptr);
  const ALCint attributes[] = {
      ALC_FREQUENCY, pSampleRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, 0};
  // The order matters: the format can be asked about only once the device exists, and the context
  // is made only for a format the device accepts.
  if (!pImpl.mDevice || !isFormatSupported(pImpl.mDevice, pSampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) ||
      !pImpl.StartContext(attributes)) {
    pImpl.Close();
    Log::Error("the OpenAL loopback device could not be opened at " + std::to_string(pSampleRate) + " Hz");
    return false;
  }
  pImpl.mRenderSamples = renderSamples;
  return true;
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& pDeviceName) {
  auto impl = std::make_unique<Impl>();
  // The result is ignored on purpose: a failed opening still gives a usable object that runs on
  // the shadow. CreateLoopback returns nullptr instead.
  OpenOutput(*impl, pDeviceName);
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::CreateLoopback(int pSampleRate) {
  auto impl = std::make_unique<Impl>();
  if (!OpenLoopback(*impl, pSampleRate)) return nullptr;
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenOnStart(const std::string& pDeviceName) {
  auto impl = std::make_unique<Impl>();
  // The name is captured by value because the opener runs later, when the caller's string may be
  // gone.
  impl->mOpener = [pDeviceName](Impl& pImpl) { return OpenOutput(pImpl, pDeviceName); };
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::CreateLoopbackOnStart(int pSampleRate) {
  auto impl = std::make_unique<Impl>();
  impl->mOpener = [pSampleRate](Impl& pImpl) { return OpenLoopback(pImpl, pSampleRate); };
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

bool OpenAlAudioDevice::Start() {
  Impl& m = *mImpl;
  // Without an opener, the device was opened at creation or Start has already run, so this only
  // reports whether there is sound.
  if (!m.mOpener) return m.Live();
  // The opener is taken out before it runs, so a failed opening is not tried again and
  // IsWaitingToOpen turns false either way. The explicit null is needed because a moved-from
  // std::function may still hold something.
  auto opener = std::move(m.mOpener);
  m.mOpener = nullptr;
  std::map<BufferId, Impl::Samples> waiting = std::move(m.mWaitingBuffers);
  m.mWaitingBuffers.clear();
  if (!opener(m)) return false;
  // Buffers come before voices, since TakeOver attaches them by looking them up in mBuffers.
  for (const auto& [id, samples] : waiting) MakeBuffer(id, samples.mData, samples.mChannels, samples.mRate);
  for (const auto& [id, state] : m.mShadow.GetVoiceStates()) {
    MakeSource(id);
    TakeOver(id, state);
  }
  return true;
}

void OpenAlAudioDevice::TakeOver(VoiceId pId, const RecordingAudioDevice::VoiceState& pState) {
  ALuint source = mImpl->Source(pId);
  if (!source) return;
  SetBuffer(pId, pState.mBuffer);
  SetPitch(pId, pState.mPitch);
  SetVolume(pId, pState.mVolume);
  SetLooping(pId, pState.mLooping);
  if (!pState.mPlaying && !pState.mPaused) return;
  // The shadow kept the voice's time: the sound goes on from there.
  alSourcef(source, AL_SEC_OFFSET, pState.mPosition);
  // Play is not used here because it rewinds and would lose the offset just set. A paused voice is
  // started and then paused at once, as OpenAL pauses only a source that is playing.
  alSourcePlay(source);
  if (pState.mPaused) alSourcePause(source);
}

bool OpenAlAudioDevice::IsSilent() const { return !mImpl->Live(); }

bool OpenAlAudioDevice::IsWaitingToOpen() const { return mImpl->mOpener != nullptr; }

BufferId OpenAlAudioDevice::CreateBuffer(const std::vector<std::int16_t>& pSamples, int pChannels, int pSampleRate) {
  if ((pChannels != 1 && pChannels != 2) || pSampleRate < 1) {
    Log::Error("audio buffers are mono or stereo; got " + std::to_string(pChannels) + " channels");
    return 0;
  }
  // The shadow gives the id even when there is no device, so ids handed out before Start stay
  // valid after it.
  BufferId id = mImpl->mShadow.CreateBuffer(pSamples, pChannels, pSampleRate);
  mImpl->mBufferChannels[id] = pChannels;
  if (mImpl->Live()) MakeBuffer(id, pSamples, pChannels, pSampleRate);
  else if (mImpl->mOpener) mImpl->mWaitingBuffers[id] = {pSamples, pChannels, pSampleRate};
  return id;
}

void OpenAlAudioDevice::MakeBuffer(BufferId pId, const std::vector<std::int16_t>& pSamples, int pChannels,
                                   int pSampleRate) {
  mImpl->Use();
  // Clears an error left by an earlier call, so that the check below sees only what this upload
  // caused.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, pChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pSamples.data(),
               static_cast<ALsizei>(pSamples.size() * sizeof(std::int16_t)), pSampleRate);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("OpenAL refused an audio buffer");
    alDeleteBuffers(1, &buffer);
    return;  // voices given it stay silent
  }
  mImpl->mBuffers[pId] = buffer;
}

VoiceId OpenAlAudioDevice::CreateVoice() {
  VoiceId id = mImpl->mShadow.CreateVoice();
  if (mImpl->Live()) MakeSource(id);
  return id;
}

void OpenAlAudioDevice::MakeSource(VoiceId pId) {
  mImpl->Use();
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  // On failure the voice keeps its id but gets no entry in mSources, so it lives on in the shadow
  // alone.
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("OpenAL has no more sources");
    return;
  }
  // Game sounds are not placed in space: no panning, no fading with distance.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
  mImpl->mSources[pId] = source;
}

void OpenAlAudioDevice::DestroyVoice(VoiceId pVoice) {
  mImpl->mShadow.DestroyVoice(pVoice);
  if (ALuint source = mImpl->Source(pVoice)) {
    mImpl->Use();
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  mImpl->mSources.erase(pVoice);
}

void OpenAlAudioDevice::SetBuffer(VoiceId pVoice, BufferId pBuffer) {
  mImpl->mShadow.SetBuffer(pVoice, pBuffer);
  ALuint source = mImpl->Source(pVoice);
  if (!source) return;
  mImpl->Use();
  // OpenAL rejects a change of buffer on a source that is playing or paused, so it is stopped
  // first. An id with no OpenAL buffer attaches 0, which leaves the source empty.
  alSourceStop(source);
  auto it = mImpl->mBuffers.find(pBuffer);
  alSourcei(source, AL_BUFFER, it == mImpl->mBuffers.end() ? 0 : static_cast<ALint>(it->second));
  if (mImpl->mDirectChannels) {
    // Stereo music plays as recorded instead of being turned into two virtual speakers.
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, mImpl->mBufferChannels[pBuffer] == 2 ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlAudioDevice::Play(VoiceId pVoice) {
  mImpl->mShadow.Play(pVoice);
  if (ALuint source = mImpl->Source(pVoice)) {
    mImpl->Use();
    // Rewinding first makes a voice that is playing start again from the beginning.
    alSourceRewind(source);
    alSourcePlay(source);
  }
}

void OpenAlAudioDevice::Pause(VoiceId pVoice) {
  mImpl->mShadow.Pause(pVoice);
  if (ALuint source = mImpl->Source(pVoice)) {
    mImpl->Use();
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourcePause(source);
  }
}

void OpenAlAudioDevice::Resume(VoiceId pVoice) {
  mImpl->mShadow.Resume(pVoice);
  if (ALuint source = mImpl->Source(pVoice)) {
    mImpl->Use();
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Only a paused source is started: alSourcePlay would send a playing one back to the beginning
    // and start a stopped one afresh.
    if (state == AL_PAUSED) alSourcePlay(source);
  }
}

void OpenAlAudioDevice::Stop(VoiceId pVoice) {
  mImpl->mShadow.Stop(pVoice);
  if (ALuint source = mImpl->Source(pVoice)) {
    mImpl->Use();
    alSourceStop(source);
  }
}

bool OpenAlAudioDevice::IsPlaying(VoiceId pVoice) {
  ALuint source = mImpl->Source(pVoice);
  // With a source, OpenAL's own state decides rather than the shadow's clock, so the answer
  // follows what is really heard.
  if (!source) return mImpl->mShadow.IsPlaying(pVoice);
  mImpl->Use();
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlAudioDevice::SetPitch(VoiceId pVoice, float pPitch) {
  pPitch = std::max(0.0f, pPitch);
  mImpl->mShadow.SetPitch(pVoice, pPitch);
  if (ALuint source = mImpl->Source(pVoice)) {
    mImpl->Use();
    alSourcef(source, AL_PITCH, pPitch);
  }
}

void OpenAlAudioDevice::SetLooping(VoiceId pVoice, bool pLoop) {
  mImpl->mShadow.SetLooping(pVoice, pLoop);
  if (ALuint source = mImpl->Source(pVoice)) {
    mImpl->Use();
    alSourcei(source, AL_LOOPING, pLoop ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlAudioDevice::SetVolume(VoiceId pVoice, float pVolume) {
  // A volume of 1.5 becomes 1 and -0.2 becomes 0, and shadow and source get the same limited
  // value.
  pVolume = std::clamp(pVolume, 0.0f, 1.0f);
  mImpl->mShadow.SetVolume(pVoice, pVolume);
  if (ALuint source = mImpl->Source(pVoice)) {
    mImpl->Use();
    alSourcef(source, AL_GAIN, pVolume);
  }
}

void OpenAlAudioDevice::Update(float pDeltaSeconds) {
  // The shadow's clock runs even while OpenAL plays, so that its positions are current if the
  // device is lost in this very call.
  mImpl->mShadow.Update(pDeltaSeconds);
  if (!mImpl->Live() || !mImpl->mCanDisconnect) return;
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(mImpl->mDevice, ALC_CONNECTED, 1, &connected);
  if (connected == ALC_FALSE) {
    mImpl->Close();
    Log::Error("the audio device was disconnected; the game goes on without sound");
  }
}

std::vector<std::int16_t> OpenAlAudioDevice::RenderSamples(int pFrames) {
  // Two samples per frame: 480 frames give 960 values. They start as zeros, so a device that
  // cannot render returns silence of the requested length, and a negative count gives an empty
  // vector.
  std::vector<std::int16_t> samples(static_cast<size_t>(std::max(0, pFrames)) * 2, 0);
  if (!mImpl->mRenderSamples || !mImpl->Live() || pFrames <= 0) return samples;
  mImpl->Use();
  mImpl->mRenderSamples(mImpl->mDevice, samples.data(), pFrames);
  return samples;
}

}  // namespace platform
