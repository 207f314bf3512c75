/* A skin module holds resources only: keep the resource section, drop the
   rest (the linker would otherwise add empty code and import sections). */
SECTIONS {
  .rsrc __image_base__ + __section_alignment__ : { *(.rsrc) *(SORT(.rsrc$*)) }
  /DISCARD/ : { *(*) }
}
