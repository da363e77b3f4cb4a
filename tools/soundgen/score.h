// The music score: a small text format of instruments, patterns on a grid
// of steps, and a song that strings the patterns together.
//
//   tempo 140                     beats per minute (a beat is 4 steps)
//   swing 0.1                     delays every second step by this share
//   loop yes                      yes: the end leads into the start; no: one pass
//   echo steps=3 feedback=0.35 tone=0.5
//   reverb size=0.8 damp=0.4 level=1
//   instrument lead wave=pulse duty=0.25 a=0.01 d=0.2 s=0.6 r=0.15 vol=0.4 pan=-0.2
//   pattern verse 32              a pattern of 32 steps
//   lead  E5:4 G5:2 A5:2 B5 . . . A5:4 G5:4  -:4 ...
//   drums [ K H S H ]*8
//   song verse verse chorus+beat     "a+b" plays two patterns together
//
// A line inside a pattern names an instrument (or instrument/N for another
// line of the same instrument) and lists one cell per step: a note (C4, F#3,
// Bb2), a chord (C4+E4+G4), drum letters (K+H), '.' to hold, '-' for
// silence. ":N" makes a cell N steps long, a trailing '!' accents a note and
// '?' softens it, "[ ... ]*N" repeats a group and '|' marks a bar line
// (checked to fall after a whole bar of 16 steps). Every line of a pattern
// must add up to the pattern's length. A word starting with '#' begins a comment.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

struct NoteEvent {
  int instrument = 0;
  int step = 0;           // first step, counted over the whole song
  int lengthSteps = 1;    // steps held
  double freq = 0;        // Hz; 0 for a drum
  char drum = 0;          // drum letter, or 0 for a pitched note
  float velocity = 0.8f;
};

struct Score {
  float tempo = 120;
  int stepsPerBeat = 4;
  float swing = 0;
  bool loop = true;
  int echoSteps = 0;
  float echoFeedback = 0.35f, echoTone = 0.5f;
  ReverbSettings reverb;
  std::vector<std::string> instrumentNames;
  std::vector<Instrument> instruments;
  std::vector<NoteEvent> events;
  int totalSteps = 0;
};

// Parses a score; on a mistake returns false with "name:line: what" in error.
bool ParseScore(const std::string& text, const std::string& name, Score& score, std::string& error);

// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb2"; 0 if not a note.
double NoteFrequency(const std::string& token, int transpose);
