// The board, 520 x 520. Declared on the command line:
//   VIEW  0 in perspective, 1 flat from straight above (60-pixel squares)
//   SIDE  0 White nearest the viewer, 1 turned (Black nearest)
// camera.inc (written by geometry.py) holds the perspective camera, so the
// numbers in the board text and the picture come from one place.
// Board units: one square is 1, the squares cover x and z from -4 to 4, a1 at
// the near left (-x, -z), and the playing surface is y = 0.
#version 3.7;
#include "camera.inc"

global_settings { assumed_gamma 1.0 max_trace_level 6 }

#declare FW = (VIEW = 1 ? 1 / 3 : FrameWidth);
#declare Edge = 4 + FW;

#declare Maple = pigment { wood turbulence 0.04 scale <0.18, 0.18, 1> rotate y*90
  color_map { [0.0 srgb <0.93, 0.80, 0.58>] [0.6 srgb <0.89, 0.74, 0.51>]
              [0.85 srgb <0.84, 0.68, 0.45>] [1.0 srgb <0.92, 0.78, 0.56>] } }
#declare Walnut = pigment { wood turbulence 0.06 scale <0.14, 0.14, 1> rotate y*90
  color_map { [0.0 srgb <0.50, 0.31, 0.18>] [0.55 srgb <0.44, 0.26, 0.15>]
              [0.80 srgb <0.36, 0.21, 0.12>] [1.0 srgb <0.48, 0.30, 0.17>] } }
#declare Mahogany = pigment { wood turbulence 0.08 scale <0.12, 0.12, 1>
  color_map { [0.0 srgb <0.34, 0.13, 0.07>] [0.6 srgb <0.28, 0.10, 0.05>]
              [0.85 srgb <0.22, 0.08, 0.04>] [1.0 srgb <0.31, 0.12, 0.06>] } }
#declare Polish = finish { ambient 0 diffuse 0.85 specular 0.25 roughness 0.03 reflection 0.03 }
#declare Flat = finish { ambient 0 diffuse 1 emission 0 }
#declare Fin = (VIEW = 1 ? 0 : 1);

#declare R = seed(11);
#declare Squares = union {
  #local K = 0;
  #while (K < 8)
    #local F = 0;
    #while (F < 8)
      box { <-4 + F, -0.1, -4 + K>, <-3 + F, 0, -3 + K>
        texture {
          pigment { #if (mod(F + K, 2) = 0) Walnut #else Maple #end
            translate <rand(R) * 10, rand(R) * 10, rand(R) * 10> }
          #if (Fin = 1) finish { Polish } #else finish { Flat } #end
        }
      }
      #local F = F + 1;
    #end
    #local K = K + 1;
  #end
}

// Frame: mahogany with a pale inlay line next to the squares and a chamfered outer edge.
#declare Frame = union {
  difference {
    box { <-Edge, -0.18, -Edge>, <Edge, 0, Edge> }
    box { <-4, -0.2, -4>, <4, 0.1, 4> }
    texture { pigment { Mahogany }
      #if (Fin = 1) finish { Polish } #else finish { Flat } #end }
  }
  difference {
    box { <-4 - 0.035, -0.1, -4 - 0.035>, <4 + 0.035, 0.001, 4 + 0.035> }
    box { <-4, -0.2, -4>, <4, 0.1, 4> }
    texture { pigment { srgb <0.86, 0.74, 0.50> }
      #if (Fin = 1) finish { Polish } #else finish { Flat } #end }
  }
}

// Coordinates, inlaid in pale wood and readable from the viewer's side.
#declare Files = array[8] { "a", "b", "c", "d", "e", "f", "g", "h" }
#declare Ranks = array[8] { "1", "2", "3", "4", "5", "6", "7", "8" }
#declare LabelSize = FW * 0.80;
#macro Label(S, X, Z)
  #local T = text { ttf "label.ttf" S 0.02, 0 }
  #local Lo = min_extent(T);
  #local Hi = max_extent(T);
  object { T translate -(Lo + Hi) / 2 scale <LabelSize, LabelSize, 1> rotate x*90
    translate <X, 0.004, Z>
    texture { pigment { srgb <0.93, 0.82, 0.58> }
      #if (Fin = 1) finish { Polish } #else finish { Flat } #end } }
#end
#declare Labels = union {
  #local I = 0;
  #while (I < 8)
    #if (SIDE = 0)
      Label(Files[I], -3.5 + I, -4 - FW / 2)
      Label(Ranks[I], -4 - FW / 2, -3.5 + I)
    #else
      Label(Files[7 - I], -3.5 + I, -4 - FW / 2)
      Label(Ranks[7 - I], -4 - FW / 2, -3.5 + I)
    #end
    #local I = I + 1;
  #end
}

union { object { Squares } object { Frame } #if (SIDE = 1) rotate y*180 #end }
  object { Labels }

#if (VIEW = 1)
  camera { orthographic location <0, 30, 0> direction -y up z * 2 * Edge right x * 2 * Edge }
  light_source { <0, 50, 0>, rgb 1 parallel point_at 0 }
  background { srgb <0.10, 0.06, 0.04> }
#else
  camera { BoardCamera }
    // leather-covered table under the board
    plane { y, -0.18
      texture {
        pigment { granite scale 0.35 color_map { [0 srgb <0.11, 0.07, 0.05>] [0.6 srgb <0.07, 0.045, 0.03>] [1 srgb <0.05, 0.03, 0.02>] } }
        normal { granite 0.25 scale 0.08 }
        finish { ambient 0 diffuse 0.7 specular 0.08 roughness 0.1 }
      }
    }
    light_source { <-14, 18, -10>, srgb <1.00, 0.96, 0.90> * 0.95
      area_light x * 6, z * 6, 5, 5 adaptive 1 orient circular }
    light_source { <12, 9, -14>, srgb <0.95, 0.85, 0.75> * 0.35 shadowless }
    light_source { <0, 12, 14>, srgb <0.85, 0.90, 1.00> * 0.20 shadowless }
    sky_sphere { pigment { gradient y color_map { [0.0 srgb <0.35, 0.30, 0.25>] [0.4 srgb <0.08, 0.07, 0.06>] [1.0 srgb <0.02, 0.02, 0.02>] } } }
#end
