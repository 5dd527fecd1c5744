/* The code a run calls without its being listed, the program's .init and
   .fini and the calls into shared libraries (.plt), put just before the
   ordered functions that begin .text rather than after all of the code. */
SECTIONS {
  .init : { KEEP(*(SORT_NONE(.init))) }
  .plt : { *(.plt) *(.iplt) }
  .fini : { KEEP(*(SORT_NONE(.fini))) }
}
INSERT BEFORE .text;
