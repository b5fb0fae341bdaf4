#pragma once
// What the tile engine asks of the game that carries it: the game's lock and
// mode, how a piece of one cell is made and coloured, where a new group
// waits, the game's own answers to a drop, a join and a release, and for
// games whose layouts the editor keeps, their puzzle file and section.
#include <string>

class ConfigFile;
class TilePiece;

class TileHost {
 public:
  virtual ~TileHost() = default;

  virtual bool TilesLocked() = 0;
  // The Super User's editor: no drags, no solved checks.
  virtual bool TileEditor() = 0;
  // The piece of one cell, lying in its home cell as occupant.
  virtual TilePiece* MakeTilePiece(int col, int row) = 0;
  // A region's new leader takes its display colour.
  virtual void ColourLeader(TilePiece* leader) = 0;
  // The k-th waiting leader of total takes its waiting place.
  virtual void PlaceWaiting(TilePiece* leader, int k, int total) = 0;
  // Every piece of a region leads its own group (a board map's regions).
  virtual bool EveryPieceLeads() { return false; }
  // Neighbours of different groups never weld (colour mode).
  virtual bool GroupsMustMatch() { return false; }
  // A drop began: the player is playing.
  virtual void DropStarted() {}
  // A drop near home: before the group snaps there.
  virtual void DroppedHome(TilePiece* piece) {}
  // A drop anywhere else.
  virtual void DroppedAway(TilePiece* piece) = 0;
  // Two groups are about to weld.
  virtual void Welding() {}
  // A piece let go of (after its drop).
  virtual void PieceLetGo(TilePiece* piece, int button) {}
  // A group settled at home after a correct drop.
  virtual void SettledAfterDrop() {}
  // The group alpha of settled pieces falls by this per loose group.
  virtual int AlphaBlend() { return 0; }
  // A game that keeps its layouts: its file (null for none) and puzzle
  // section, its puzzle built again, and its puzzle's keys written.
  virtual ConfigFile* LayoutFile() { return nullptr; }
  virtual std::u16string LayoutSection() { return u""; }
  virtual void RebuildLayout() {}
  virtual void SaveLayoutOptions() {}
};
