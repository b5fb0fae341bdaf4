#pragma once
// Settings shared by the file classes; the numbers are part of the interface
// (stored settings and callers compare them as integers).

// Text encoding of a file. 0 means not known yet (nothing read).
enum Encoding {
  ENCODING_UNKNOWN = 0,
  ENCODING_8BIT = 1,    // one byte per character, no byte-order mark
  ENCODING_UCS2LE = 2,  // 16-bit little endian, mark FF FE
  ENCODING_UTF8 = 3,    // mark EF BB BF
};

enum Encryption {
  ENCRYPTION_NONE = 0,
  ENCRYPTION_BYTE = 1,  // every byte XOR 0x01
};

enum OpenMode {
  OPENMODE_TEXT = 0,    // reading drops carriage returns
  OPENMODE_BINARY = 1,  // bytes kept as they are
};
