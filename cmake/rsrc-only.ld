/* A module with nothing but its resource section: no code, no imports. */
SECTIONS {
  .rsrc __image_base__ + __section_alignment__ : { *(.rsrc) *(SORT(.rsrc$*)) }
  /DISCARD/ : { *(*) }
}
