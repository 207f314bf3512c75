// One 3D piece sprite. Declared on the command line:
//   P     piece type 1..6 (pawn, knight, bishop, rook, queen, king)
//   C     colour: 1 light wood (White), 0 dark wood (Black)
//   MODE  0 the piece, 1 its mirror image in the board, 2 its shadow on a white floor
//   ELEV  camera elevation in degrees
//   PPU   pixels of the final sprite per board square
//   W, H  sprite size in pixels; AX, AY the pixel on which the foot's centre lands
// The camera is orthographic, so the same sprite fits any place on the board once scaled.
#version 3.7;
#include "pieces.inc"

global_settings { assumed_gamma 1.0 max_trace_level 6 }
background { rgbt <0, 0, 0, 1> }

// Model units to board squares: the foot is 0.72 of a square across; the pieces are
// drawn 1.3 times taller than turned, which reads better from above.
#declare PieceScale = 0.36;

#declare Dir = vnormalize(<0, -sin(radians(ELEV)), cos(radians(ELEV))>);
#declare Rt = <1, 0, 0>;
#declare Up = vcross(Dir, Rt);
#declare Look = Rt * (W / 2 - AX) / PPU + Up * (AY - H / 2) / PPU;

camera {
  orthographic
  location Look - Dir * 30
  direction Dir
  right Rt * W / PPU
  up Up * H / PPU
}

#declare Piece = object { PieceObject(P) scale PieceScale * <1, 1.3, 1> }

#if (MODE = 2)
  // Shadow: the floor reads exactly 1 where it is lit; the piece itself is invisible.
  plane { y, 0 pigment { rgb 1 } finish { ambient 0 diffuse 1 emission 0 } }
  object { Piece no_image pigment { rgb 1 } }
  #declare LightDir = vnormalize(<-1.0, 1.4, 0.3>);
  light_source { LightDir * 60, rgb 1 / LightDir.y
    area_light x * 6, z * 6, 9, 9 adaptive 1 circular orient }
#else
  #declare Mirror = (MODE = 1 ? -1 : 1);
  object { Piece PieceTexture(C) scale <1, Mirror, 1> }
  // Key light high at the front left, a warm fill from the right and a rim from behind.
  light_source { <-14, 18, -10> * <1, Mirror, 1>, srgb <1.00, 0.96, 0.90> * 1.15
    area_light x * 2, y * 2, 5, 5 adaptive 1 orient circular }
  light_source { <12, 8, -14> * <1, Mirror, 1>, srgb <0.95, 0.85, 0.75> * 0.45 shadowless }
  light_source { <4, 14, 16> * <1, Mirror, 1>, srgb <0.85, 0.90, 1.00> * 0.60 shadowless }
#end
