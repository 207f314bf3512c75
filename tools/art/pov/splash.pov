// Title picture: a few turned pieces on the corner of a walnut and maple board,
// lit low from the left as in a study at night.
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 6 }

#ifndef (VIEW) #declare VIEW = 1; #end
#if (VIEW = 1)
  camera { location <-1.6, 3.1, -7.2> look_at <0.9, 1.35, 0.6> angle 44 right x*image_width/image_height }
#else
  camera { location <4.6, 1.3, -4.4> look_at <1.2, 1.3, 1.2> angle 36 right x*image_width/image_height }
#end
light_source { <-9, 7, -5> color srgb <1.0, 0.86, 0.66> * 1.6 area_light x*2, y*2, 5, 5 adaptive 1 orient circular }
light_source { <8, 4, -6> color srgb <0.45, 0.55, 0.8> * 0.35 }
light_source { <3, 6, 8> color srgb <1.0, 0.8, 0.6> * 0.5 }
background { color srgb <0.02, 0.01, 0.01> }
#if (VIEW = 2) light_source { <9, 5, -8> color srgb <1.0, 0.85, 0.65> * 0.9 } #end

#declare Maple = texture {
  pigment { wood turbulence 0.08 color_map { [0 srgb <0.86, 0.70, 0.47>] [0.6 srgb <0.80, 0.62, 0.40>] [1 srgb <0.72, 0.54, 0.33>] } scale <0.05, 0.05, 1> rotate y*90 }
  finish { specular 0.4 roughness 0.02 reflection 0.06 }
}
#declare Walnut = texture {
  pigment { wood turbulence 0.1 color_map { [0 srgb <0.33, 0.19, 0.10>] [0.7 srgb <0.26, 0.14, 0.07>] [1 srgb <0.20, 0.10, 0.05>] } scale <0.05, 0.05, 1> }
  finish { specular 0.4 roughness 0.02 reflection 0.06 }
}
#declare Ivory = texture { pigment { srgb <0.93, 0.86, 0.72> } finish { specular 0.7 roughness 0.008 reflection 0.04 diffuse 0.75 } }
#declare Ebony = texture { pigment { srgb <0.06, 0.04, 0.03> } finish { specular 0.9 roughness 0.006 reflection 0.08 } }

// board: squares of 1 unit, a1 at the origin corner
#for (I, 0, 7)
  #for (J, 0, 7)
    box { <I - 4, -0.12, J - 4>, <I - 3, 0, J - 3>
      #if (mod(I + J, 2) = 0) texture { Walnut translate <I * 3.1, 0, J * 7.3> } #else texture { Maple translate <I * 5.7, 0, J * 2.9> } #end }
  #end
#end
box { <-4.4, -0.2, -4.4>, <4.4, -0.02, 4.4> texture { Walnut scale 1.3 } }

#macro Base(R)
  union {
    cylinder { <0, 0, 0>, <0, 0.12, 0>, R }
    torus { R * 0.92, 0.07 translate y*0.14 }
    cylinder { <0, 0.12, 0>, <0, 0.24, 0>, R * 0.82 }
    torus { R * 0.74, 0.05 translate y*0.26 }
  }
#end
#declare Pawn = union {
  Base(0.36)
  sor { 5, <0.0, 0.2>, <0.30, 0.25>, <0.16, 0.75>, <0.12, 0.95>, <0.0, 1.0> }
  torus { 0.17, 0.045 translate y*0.92 }
  sphere { <0, 1.12, 0>, 0.19 }
}
#declare King = union {
  Base(0.46)
  sor { 6, <0.0, 0.2>, <0.40, 0.25>, <0.22, 1.2>, <0.18, 1.6>, <0.26, 1.85>, <0.0, 1.9> }
  torus { 0.24, 0.05 translate y*1.55 }
  torus { 0.28, 0.05 translate y*1.86 }
  cylinder { <0, 1.86, 0>, <0, 2.05, 0>, 0.2 }
  box { <-0.05, 2.0, -0.05>, <0.05, 2.5, 0.05> }
  box { <-0.16, 2.22, -0.05>, <0.16, 2.32, 0.05> }
}
#declare Queen = union {
  Base(0.44)
  sor { 6, <0.0, 0.2>, <0.38, 0.25>, <0.2, 1.1>, <0.16, 1.45>, <0.28, 1.75>, <0.0, 1.78> }
  torus { 0.22, 0.05 translate y*1.42 }
  difference {
    cone { <0, 1.7, 0>, 0.27, <0, 1.95, 0>, 0.33 }
    #for (K, 0, 7) sphere { <0.33, 2.0, 0>, 0.09 rotate y*K*45 } #end
  }
  sphere { <0, 1.98, 0>, 0.11 }
}
#declare Rook = union {
  Base(0.42)
  sor { 4, <0.0, 0.2>, <0.34, 0.25>, <0.26, 1.05>, <0.0, 1.1> }
  difference {
    cylinder { <0, 1.0, 0>, <0, 1.35, 0>, 0.33 }
    cylinder { <0, 1.2, 0>, <0, 1.4, 0>, 0.22 }
    #for (K, 0, 3) box { <-0.05, 1.22, -0.5>, <0.05, 1.4, 0.5> rotate y*K*45 } #end
  }
}

// a few pieces late in a game
object { King  texture { Ivory } translate <0.5, 0, -1.5> }
object { Queen texture { Ebony } translate <1.6, 0, 0.6> }
object { Rook  texture { Ebony } translate <2.6, 0, 2.4> }
object { Pawn  texture { Ivory } translate <-0.5, 0, -0.4> }
object { Pawn  texture { Ivory } translate <-1.5, 0, -1.4> }
object { Pawn  texture { Ebony } translate <0.5, 0, 1.5> }
object { King  texture { Ebony } scale 0.98 translate <-0.3, 0, 3.4> }
