#pragma once
// The texture mapper's texel look-up, and the proof that lets a line of it
// be copied instead: a run of neighbouring texels read one after the other.

struct TexelRun {
  // The first texel read and the step (+1 or -1) to each next one; a step of
  // 0 means no run was proven.
  int first = 0, step = 0;

  // The texel f falls in (the caller adds the half that rounds), clamped
  // into 0..size-1; a value that is not a number lands on 0.
  static int Texel(float f, int size) {
    if (!(f > 0.0f)) return 0;
    if (f >= static_cast<float>(size - 1)) return size - 1;
    return static_cast<int>(f);
  }

  // The run that n pixels of a line of equal depth read, when it is certain:
  // pixel i looks up Texel(u * z + 0.5f, size), with u starting at u0 and
  // grown by du in float after each pixel.
  static TexelRun Prove(float u0, float du, float z, int n, int size);
};
