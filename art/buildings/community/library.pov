// A reading room under a glass dome, behind a pile of giant books.
Lawn(3) Paved(1.3, 0, 2.1, 1.5, Paving) Paved(.1, .95, 2.9, 1.45, Paving)
union {
  HipHouse(2.2, 1.05, 1.25, .46, Ashlar(<226, 176, 136>), Moss)
  Band(2.2, .92, 1.25, Trim)
  ArchWindows(2.2, 7, .2, .17, .58)
  union { ArchWindows(1.25, 4, .2, .17, .58) OnLeft(1.25) }
  Block(<.68, 0, -.04>, <1.52, .85, 0>, Cream)
  union { Gate(1.1, .3, .52, Timber) translate -z * .04 }
  Portico(1.1, .95, .8, .34, 4, Moss)
  Turret(<1.1, 1.15, .625>, .4, .48, 1, Paint(Cream))
  Dome(<1.1, 1.66, .625>, .42, .36, Sky)
  Put(.6, 1.6, 0)
}
#macro Book(Level, Turn, C)
  union {
    Block(<-.27, .02, -.19>, <.27, .11, .19>, Trim)
    Block(<-.29, 0, -.21>, <.29, .02, .2>, C)
    Block(<-.29, .11, -.21>, <.29, .13, .2>, C)
    Rod(<-.29, .065, -.2>, <.29, .065, -.2>, .065, C)
    #for (X, -.2, .2, .36) Rod(<X, .065, -.2>, <X + .04, .065, -.2>, .068, Gold) #end
    rotate y * Turn translate <.5, Level * .13, .5>
  }
#end
Book(0, 0, Navy * 1.3) Book(1, 22, Red) Book(2, -12, Ochre)
#for (Side, 0, 1)
  union {
    Block(<0, -.02, -.17>, <.25, 0, .17>, Teal)
    Block(<0, 0, -.155>, <.235, .03, .155>, Trim)
    #for (Z, -.11, .12, .055) Block(<.04, .03, Z - .006>, <.2, .032, Z + .006>, Slate) #end
    rotate z * 12 rotate y * 180 * Side rotate -x * 25 rotate y * 45 translate <.5, .48, .5>
  }
#end
Tree(<.28, 0, 2.65>, .8, <236, 168, 72>)
object { Bench(Moss) Put(2.55, .72, -90) }
Bed(2.2, .12, 2.9, .4, Plum)
Person(<1.75, 0, .6>, Teal)
