/*
 * Simulates voices by arithmetic on elapsed time instead of producing sound. Buffers are reduced
 * to their length in seconds, and voices are looked up by id through Find, so a call on an unknown
 * id does nothing. Play, Pause, Resume, Stop and SetLooping go through Record. Time moves only in
 * Update, so a voice runs out only when that is called.
 */
#include "platform/RecordingAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Keeps the length, not the samples: 88200 samples in 2 channels at 44100 Hz are 44100 frames, or
// 1 second. Ids start at 1, so the 0 returned for a bad channel count or rate never names a
// buffer.
BufferId RecordingAudioDevice::CreateBuffer(const std::vector<std::int16_t>& pSamples, int pChannels, int pSampleRate) {
  if (pChannels < 1 || pSampleRate < 1) return 0;
  BufferId id = mNextBuffer++;
  mBufferSeconds[id] =
      static_cast<float>(pSamples.size() / static_cast<size_t>(pChannels)) / static_cast<float>(pSampleRate);
  return id;
}

VoiceId RecordingAudioDevice::CreateVoice() {
  VoiceId id = mNextVoice++;
  mVoices[id] = Voice{};
  return id;
}

void RecordingAudioDevice::DestroyVoice(VoiceId pVoice) { mVoices.erase(pVoice); }

void RecordingAudioDevice::SetBuffer(VoiceId pVoice, BufferId pBuffer) {
  if (Voice* v = Find(pVoice)) {
    // A source's buffer changes only while it is stopped.
    v->mState = State::kStopped;
    v->mPosition = 0;
    v->mBuffer = pBuffer;
  }
}

// Starts from the beginning even when the voice is paused or already playing. The call is recorded
// even if the buffer turns out to have no samples.
void RecordingAudioDevice::Play(VoiceId pVoice) {
  Voice* v = Find(pVoice);
  if (!v) return;
  Record(AudioCall::Kind::kPlay, pVoice, *v);
  v->mPosition = 0;
  // Like an OpenAL source, a voice without samples stops at once.
  v->mState = GetBufferSeconds(v->mBuffer) > 0 ? State::kPlaying : State::kStopped;
}

void RecordingAudioDevice::Pause(VoiceId pVoice) {
  Voice* v = Find(pVoice);
  if (!v) return;
  Record(AudioCall::Kind::kPause, pVoice, *v);
  if (v->mState == State::kPlaying) v->mState = State::kPaused;
}

void RecordingAudioDevice::Resume(VoiceId pVoice) {
  Voice* v = Find(pVoice);
  if (!v) return;
  Record(AudioCall::Kind::kResume, pVoice, *v);
  if (v->mState == State::kPaused) v->mState = State::kPlaying;
}

void RecordingAudioDevice::Stop(VoiceId pVoice) {
  Voice* v = Find(pVoice);
  if (!v) return;
  Record(AudioCall::Kind::kStop, pVoice, *v);
  v->mState = State::kStopped;
  v->mPosition = 0;
}

bool RecordingAudioDevice::IsPlaying(VoiceId pVoice) {
  Voice* v = Find(pVoice);
  return v && v->mState == State::kPlaying;
}

void RecordingAudioDevice::SetPitch(VoiceId pVoice, float pPitch) {
  if (Voice* v = Find(pVoice)) v->mPitch = std::max(0.0f, pPitch);
}

void RecordingAudioDevice::SetLooping(VoiceId pVoice, bool pLoop) {
  Voice* v = Find(pVoice);
  if (!v) return;
  v->mLooping = pLoop;
  // Recorded after the change, so the entry carries the new flag; pitch and volume changes get no
  // entry and show in the next recorded call.
  Record(AudioCall::Kind::kSetLooping, pVoice, *v);
}

void RecordingAudioDevice::SetVolume(VoiceId pVoice, float pVolume) {
  if (Voice* v = Find(pVoice)) v->mVolume = std::clamp(pVolume, 0.0f, 1.0f);
}

void RecordingAudioDevice::Update(float pDeltaSeconds) {
  for (auto& [id, v] : mVoices) {
    if (v.mState != State::kPlaying) continue;
    float length = GetBufferSeconds(v.mBuffer);
    v.mPosition += std::max(0.0f, pDeltaSeconds) * v.mPitch;
    if (v.mPosition < length) continue;
    if (v.mLooping) {
      // Keeps the overshoot so a loop stays in time: in a 2 second buffer, 1.5 plus 0.5 seconds at
      // pitch 2 gives 2.5 and wraps to 0.5. The length is never 0 here, because Play starts only
      // voices with samples and SetBuffer stops the voice.
      v.mPosition = std::fmod(v.mPosition, length);
    } else {
      v.mState = State::kStopped;
      v.mPosition = 0;
    }
  }
}

float RecordingAudioDevice::GetPosition(VoiceId pVoice) const {
  auto it = mVoices.find(pVoice);
  return it == mVoices.end() ? 0.0f : it->second.mPosition;
}

float RecordingAudioDevice::GetBufferSeconds(BufferId pBuffer) const {
  auto it = mBufferSeconds.find(pBuffer);
  return it == mBufferSeconds.end() ? 0.0f : it->second;
}

std::vector<std::pair<VoiceId, RecordingAudioDevice::VoiceState>> RecordingAudioDevice::GetVoiceStates() const {
  std::vector<std::pair<VoiceId, VoiceState>> states;
  for (const auto& [id, voice] : mVoices) {
    states.push_back({id, {voice.mBuffer, voice.mPitch, voice.mVolume, voice.mLooping, voice.mState == State::kPlaying,
                           voice.mState == State::kPaused, voice.mPosition}});
  }
  return states;
}

RecordingAudioDevice::Voice* RecordingAudioDevice::Find(VoiceId pVoice) {
  auto it = mVoices.find(pVoice);
  return it == mVoices.end() ? nullptr : &it->second;
}

void RecordingAudioDevice::Record(AudioCall::Kind pKind, VoiceId pVoice, const Voice& pState) {
  if (!mKeepCalls) return;
  mCalls.push_back({pKind, pVoice, pState.mBuffer, pState.mPitch, pState.mVolume, pState.mLooping});
}

}  // namespace platform
