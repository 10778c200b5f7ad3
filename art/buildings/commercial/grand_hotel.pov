// The old seaside hotel: white, many-towered and flying all its flags.
Lawn(4)
Paved(0, 0, 4, .55, Paving)
Paved(1.7, .5, 2.9, 2.2, Paving)
box { <.15, 0, .65>, <1.65, .014, 2> Planks(Pine * 1.08) }
union {
  MansardHouse(3, 1.85, 1.3, Clapboard(Trim), Red * .92)
  Band(3, .54, 1.3, Ochre)
  Windows(3, 9, .65, 3)
  ArchWindows(3, 9, .12, .18, .32)
  #for (Y, .6, 1.5, .44) Balcony(.35, 1.02, Y, .13, Trim) Balcony(1.98, 2.65, Y, .13, Trim) #end
  Dormer(.65, 1.88, -.01, Paint(Trim), Red * .92)
  Dormer(2.35, 1.88, -.01, Paint(Trim), Red * .92)
  union {
    Windows(1.3, 4, .2, 4)
    #for (Y, .52, 1.9, .44) Awning(.06, .95, Y, Ochre) #end
    Dormer(.5, 1.88, -.01, Paint(Trim), Red * .92)
    OnLeft(1.3)
  }
  #for (X, 0, 3, 3)
    Turret(<X, 0, 0>, .34, 2.25, 5, Clapboard(Cream))
    ConeRoof(<X, 2.25, 0>, .42, .65, Red * .92)
    Flag(<X, 2.9, 0>, .35, Blue)
  #end
  union {
    Walls(.9, 2.7, .9, Clapboard(Cream))
    Windows(.9, 2, .75, 4)
    Gate(.45, .34, .46, Timber)
    #for (I, 0, 4) object { Star(Gold) scale .15 translate <.15 + I * .15, 2.5, -.02> } #end
    object { HipRoof(.9, .9, .55, .25, Red * .92) translate y * 2.7 }
    Dome(<.45, 3.29, .45>, .2, .25, Gold)
    Balcony(-.05, .95, .58, .55, Trim)
    #for (X, 0, .9, .9) Column(<X, 0, -.5>, .035, .56) #end
    Put(1.05, -.25, 0)
  }
  Put(.55, 2.5, 0)
}
Block(<1.88, 0, .55>, <2.22, .013, 2.25>, Barn)
Pool(.5, .78, 1.55, 1.45)
Parasol(<.3, 0, 1.7>, Ochre)
#for (X, .7, 1.5, .3) union { Lounger(0, Blue) Put(X, 1.7, -90) } #end
#for (Z, .8, 1.5, .6) Topiary(<1.77, 0, Z>) Topiary(<2.34, 0, Z>) #end
Circus(3.35, 1.25, .5, Paving)
SmallFountain(<3.35, 0, 1.25>)
object { Car(Barn) Put(2.1, .27, 0) }
object { Car(Yellow) Put(3, .27, 0) }
Person(<2.6, 0, 1.2>, Red)
Bed(.15, .12, 1.3, .4, Pink) Fir(<.24, 0, 3.7>, .8)
